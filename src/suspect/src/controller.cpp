/*
 * Exposes the controller's body zone to reflection under the name "controlMod".
 */
#include "suspect/controller.h"

#include "platform/core/reflect.h"
#include "platform/core/component_registry.h"

namespace krimble {

void Controller::Describe(Reflect& r) { r.Field("controlMod", controlMod); }

}  // namespace krimble
