// Operations not built yet; each moves to its behaviour's file when it is.
#include "office/camera_script.h"

namespace krimble {

void CameraScript::ChangeCamPos(Transform*, std::function<void()>) {}

}  // namespace krimble
