/*
 * The description is empty: FrameRate has no fields, and its rate is a constant.
 */
#include "effects/frame_rate.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"

namespace krimble {

void FrameRate::Describe(Reflect&) {}

}  // namespace krimble
