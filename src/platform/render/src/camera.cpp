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
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Vector3 Camera::ViewportToCamera(const Vector3& v) const {
    const float ndcX = v.x * 2.f - 1.f;
    const float ndcY = v.y * 2.f - 1.f;
    if (orthographic) return {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, v.z};
    const float tanHalf = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
    return {ndcX * tanHalf * aspect() * v.z, ndcY * tanHalf * v.z, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    const Vector3 nearPoint = ViewportToCamera({viewport.x, viewport.y, nearClipPlane});
    Ray ray;
    ray.origin = t->position() + q * nearPoint;
    // In perspective every ray leaves the eye; the near-plane point lies on it.
    ray.direction = orthographic ? q * vec3::forward : glm::normalize(q * nearPoint);
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), 0.f});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
    float x, y;
    if (orthographic) {
        x = local.x / (orthographicSize * aspect());
        y = local.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
        // A point on the camera plane has no projection; keep it finite.
        const float z = std::abs(local.z) < 1e-7f ? 1e-7f : local.z;
        x = local.x / (z * tanHalf * aspect());
        y = local.y / (z * tanHalf);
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

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Matrix4 pose = glm::translate(Matrix4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * mathf::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

void Camera::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void Camera::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

}  // namespace krimble
