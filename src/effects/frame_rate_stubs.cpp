// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/frame_rate.h"

namespace krimble {

void FrameRate::Start() {}

}  // namespace krimble
