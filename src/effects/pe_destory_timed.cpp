/*
 * Hands PEDestoryTimed to the registration macro; the type declares no fields.
 */
#include "effects/pe_destory_timed.h"

#include "platform/core/component_registry.h"

namespace krimble {

KRIMBLE_REGISTER_COMPONENT(PEDestoryTimed);

}  // namespace krimble
