// Drag turning of the upgrade view. The goal is measured from the camera's current heading, so
// a finger held still off to one side keeps turning, faster the further it is, until a limit.

#include "office/free_cam_upgrade.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace krimble {
namespace {

constexpr float kDegreesPerPixel = -0.005f;
constexpr float kMinHeading = 135.f;
constexpr float kMaxHeading = 203.f;

}  // namespace

void FreeCamUpgrade::OnPointerDown(const PointerEvent& e) {
    firsttouchpos = Vector3(e.position, 0.f);
    currenttouchpos = firsttouchpos;
    clicked = true;
}

void FreeCamUpgrade::OnPointerUp(const PointerEvent&) {
    clicked = false;
    firsttouchpos = Vector3(0.f);
    currenttouchpos = Vector3(0.f);
}

void FreeCamUpgrade::Update() {
    if (!canrotate || !clicked) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform* t = cam->transform();
    currenttouchpos = Input::mousePosition();
    differencebtwposes = currenttouchpos.x - firsttouchpos.x;
    const Vector3 angles = t->eulerAngles();
    float heading = angles.y + differencebtwposes * kDegreesPerPixel;
    Log::Error("{}", heading);
    heading = mathf::Clamp(heading, kMinHeading, kMaxHeading);
    const Vector3 goal(angles.x, heading, angles.z);
    t->SetEulerAngles(Lerp(angles, goal, followspeed * Time::deltaTime()));
}

}  // namespace krimble
