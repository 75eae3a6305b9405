/*
 * Forwards physics queries and settings to the physics world of the current engine. It keeps no
 * state of its own, so results and side effects are those of the world.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace krimble {
namespace {
// Looked up anew on each call: a reference kept in a static would go on naming the old world after
// the current engine changed.
PhysicsWorld& World() { return Engine::Current().Module<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool hitTriggers) {
    return World().Raycast(ray, maxDistance, layerMask, hitTriggers, hit);
}

// This form has no trigger flag and passes true, so triggers can be hit.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return World().Raycast(ray, maxDistance, layerMask, true, hit);
}

bool Physics::RaycastFromCamera(const Camera* camera, const Vector2& screenPoint, float maxDistance, int layerMask,
                                RaycastHit& hit, bool hitTriggers) {
    // Without a camera there is no ray to build; the caller gets false and hit keeps its old
    // contents.
    if (!camera) return false;
    return World().Raycast(camera->ScreenPointToRay(screenPoint), maxDistance, layerMask, hitTriggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    return World().RaycastAll(ray, maxDistance, layerMask, hitTriggers);
}

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }
void Physics::SyncTransforms() { World().SyncTransforms(); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

}  // namespace krimble
