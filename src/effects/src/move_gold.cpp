/*
 * Reflects `startPos`, where zero means no resting place is recorded yet.
 */
#include "effects/move_gold.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void MoveGold::Describe(Reflect& r) { r.Field("startPos", startPos); }

}  // namespace krimble
