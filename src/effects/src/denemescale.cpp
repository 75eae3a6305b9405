/*
 * Reflects `go` by name; Update does nothing while it is null.
 */
#include "effects/denemescale.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void denemescale::Describe(Reflect& r) { r.Field("go", go); }

}  // namespace krimble
