/*
 * Registers the component with the component registry and exposes its `go` field to reflection.
 */
#include "effects/denemescale.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

KRIMBLE_REGISTER_COMPONENT(denemescale);

void denemescale::Describe(Reflect& r) { r.Field("go", go); }

}  // namespace krimble
