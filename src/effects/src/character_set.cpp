/*
 * Reflects the single integer `a`, which starts at 0.
 */
#include "character_set.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void CharacterSet::Describe(Reflect& r) { r.Field("a", a); }

}  // namespace krimble
