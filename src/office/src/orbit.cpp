// The orbit camera: on a sphere round its target, turned by the pointer axes, zoomed by the wheel.

#include "office/camera_rotate_around_target.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"

#include <cmath>

namespace krimble {

void cameraRotateAroundTarget::Start() {
    if (GameObject* found = GameObject::Find("Camera Target")) target = found;
    const Vector3 angles = transform()->eulerAngles();
    // Heading is the turn about the vertical axis, so it comes from angles.y, and pitch comes from
    // angles.x.
    x = angles.y;
    y = angles.x;
}

void cameraRotateAroundTarget::Update() {
    if (Input::GetMouseButton(0) || !target) return;
    const float dt = Time::deltaTime();
    x += Input::GetAxis("Mouse X") * xSpeed * dt;
    y -= Input::GetAxis("Mouse Y") * ySpeed * dt;
    // The step scales with the distance: at 10, with axis 0.1, dt 0.02 and zoomRate 25, it is 0.5,
    // giving 9.5.
    distance -= Input::GetAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) * std::abs(distance);
    // The clamped pitch is stored back, so pushing past a limit builds up no excess to undo.
    y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quaternion rotation = Euler(y, x, 0.f);
    const Vector3 centre = target->transform()->position() + Vector3(0.f, yOffset, 0.f);
    transform()->SetRotation(rotation);
    transform()->SetPosition(rotation * Vector3(0.f, 0.f, -distance) + centre);
}

float cameraRotateAroundTarget::ClampAngle(float angle, float min, float max) {
    // With limits -20 to 80, 370 wraps to 10, while 800 wraps once to 440 and clamps to 80.
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return mathf::Clamp(angle, min, max);
}

}  // namespace krimble
