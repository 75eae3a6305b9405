/*
 * Requests 60 frames per second for the whole application on start.
 */
#include "effects/frame_rate.h"
#include "platform/core/time.h"

namespace krimble {

void FrameRate::Start() { Application::SetTargetFrameRate(60); }

}  // namespace krimble
