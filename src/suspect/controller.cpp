/*
 * Registers Controller as a component and reflects its one field, the body zone.
 */
#include "suspect/controller.h"

#include "platform/core/reflect.h"
#include "platform/core/component_registry.h"

namespace krimble {

KRIMBLE_REGISTER_COMPONENT(Controller);

void Controller::Describe(Reflect& r) { r.Field("controlMod", controlMod); }

}  // namespace krimble
