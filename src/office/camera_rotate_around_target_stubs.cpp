// Operations not built yet; each moves to its behaviour's file when it is.
#include "office/camera_rotate_around_target.h"

namespace krimble {

void cameraRotateAroundTarget::Start() {}
void cameraRotateAroundTarget::Update() {}
float cameraRotateAroundTarget::ClampAngle(float angle, float, float) { return angle; }

}  // namespace krimble
