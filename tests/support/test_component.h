#pragma once
// Test-only component types register themselves when the test executable starts: they live in
// the test's own sources, which are always linked, unlike the modules' static libraries.

#include "platform/core/component_registry.h"

#define KRIMBLE_TEST_COMPONENT(T) \
    [[maybe_unused]] static const bool krimble_registered_##T = ::krimble::ComponentRegistry::Register<T>()
