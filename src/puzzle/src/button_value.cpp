/*
 * Exposes the right-answer mark to a Reflect under its member name.
 */
#include "puzzle/button_value.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void ButtonValue::Describe(Reflect& r) { r.Field("Isvalue", Isvalue); }

}  // namespace krimble
