/*
 * The description is empty: GoldEffect has no fields and reaches its coins through the transform.
 */
#include "effects/gold_effect.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void GoldEffect::Describe(Reflect&) {}

}  // namespace krimble
