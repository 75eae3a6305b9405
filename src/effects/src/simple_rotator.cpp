/*
 * Reflects `speed`; a negative value turns the other way.
 */
#include "effects/simple_rotator.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void SimpleRotator::Describe(Reflect& r) { r.Field("speed", speed); }

}  // namespace krimble
