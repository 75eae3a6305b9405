/*
 * Turns a camera's lens fields and its object's pose into rays, points and matrices. Framing goes
 * through HalfHeight, which already holds the widening FitFactor applies on narrow screens, so the
 * projection matrix and the point conversions agree. Viewport x and y span the picture from 0 to
 * 1, screen x and y are the same scaled by the pixel size, and z in both is depth in front of the
 * camera. The camera is joined to the engine's RenderScene on enable and leaves it on disable.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/render_texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace krimble {

void Camera::Describe(Reflect& r) {
    r.Field("fieldOfView", fieldOfView);
    r.Field("referenceAspect", referenceAspect);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("orthographic", orthographic);
    r.Field("orthographicSize", orthographicSize);
    r.Field("depth", depth);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
    r.Field("cullingMask", cullingMask);
    r.Field("targetTexture", targetTexture);
}

// Takes the first enabled camera in scene order, so with several tagged objects the order decides.
// A tagged object whose cameras are all disabled does not end the search. Null without a current
// engine or a match.
Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    for (GameObject* o : e->SceneOrder()) {
        if (!o->activeInHierarchy() || o->IsDestroyed() || !o->CompareTag("MainCamera")) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
// A height of zero gives 1 instead of a division by zero; a zero width still gives 0, which
// FitFactor tests for.
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

float Camera::FitFactor() const {
    // A render texture has the size its user chose for it; only the screen varies by device.
    if (targetTexture || referenceAspect <= 0.f) return 1.f;
    // With a referenceAspect of 1.6 on a screen of aspect 0.8 the factor is 2: the view grows
    // twice as tall, and its width, 2 x 0.8 = 1.6 half-heights, stays what it was at the
    // reference.
    const float a = aspect();
    return a > 0.f && a < referenceAspect ? referenceAspect / a : 1.f;
}

// World units when orthographic; in perspective the half height at depth 1, which callers must
// still multiply by the depth.
float Camera::HalfHeight() const {
    if (orthographic) return orthographicSize * FitFactor();
    return std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad) * FitFactor();
}

// The widening acts on the tangent, not on the angle: 90 degrees at factor 2 becomes 2 atan(2),
// about 127 degrees, not 180.
float Camera::verticalFieldOfView() const {
    if (orthographic || FitFactor() == 1.f) return fieldOfView;
    return 2.f * std::atan(HalfHeight()) * mathf::kRad2Deg;
}

Vector3 Camera::ViewportToCamera(const Vector3& v) const {
    const float ndcX = v.x * 2.f - 1.f;
    const float ndcY = v.y * 2.f - 1.f;
    const float half = HalfHeight();
    if (orthographic) return {ndcX * half * aspect(), ndcY * half, v.z};
    return {ndcX * half * aspect() * v.z, ndcY * half * v.z, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    const Vector3 nearPoint = ViewportToCamera({viewport.x, viewport.y, nearClipPlane});
    Ray ray;
    // The ray starts on the near plane, not at the eye, so nothing closer than the camera can draw
    // is hit.
    ray.origin = t->position() + q * nearPoint;
    // In perspective every ray leaves the eye; the near-plane point lies on it.
    ray.direction = orthographic ? q * vec3::forward : glm::normalize(q * nearPoint);
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0.f});
}

// The z returned is the signed depth: a point behind the camera has a negative z and, in
// perspective, mirrored x and y, so callers must test z before using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
    float x, y;
    const float half = HalfHeight();
    if (orthographic) {
        x = local.x / (half * aspect());
        y = local.y / half;
    } else {
        // A point on the camera plane has no projection; keep it finite.
        const float z = std::abs(local.z) < 1e-7f ? 1e-7f : local.z;
        x = local.x / (z * half * aspect());
        y = local.y / (z * half);
    }
    return {(x + 1.f) * 0.5f, (y + 1.f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ViewportToCamera(viewport);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

// Built from position and rotation alone, so a scaled object does not stretch its camera's view.
Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4 pose = glm::translate(Matrix4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    const float half = HalfHeight();
    if (orthographic) {
        const float w = half * aspect();
        return glm::orthoLH_NO(-w, w, -half, half, nearClipPlane, farClipPlane);
    }
    // Without widening the angle is used as it stands, which spares it the rounding of a trip
    // through tan and atan.
    const float fov = FitFactor() == 1.f ? fieldOfView * mathf::kDeg2Rad : 2.f * std::atan(half);
    return glm::perspectiveLH_NO(fov, aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void Camera::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

}  // namespace krimble
