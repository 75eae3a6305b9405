#pragma once
// Ray casts and world settings for game code, against the current engine's physics world.
//
// Ray casts see the colliders as of the last physics step, brought up to date with their
// transforms once per frame at the first query of the frame. A transform moved in the same frame
// after a query is seen after SyncTransforms(). Colliders added, removed, enabled or disabled are
// always seen. A ray that starts inside a collider does not hit that collider.

#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"

#include <vector>

namespace krimble {

class Camera;

class Physics {
public:
    /// Every layer (layer mask bit i is layer i).
    static constexpr int kAllLayers = ~0;
    /// Stand-in for an unbounded distance.
    static constexpr float kMaxRayDistance = 1e5f;

    /// The closest hit within maxDistance on a collider whose layer is in layerMask. Triggers are
    /// hit unless hitTriggers is false. Returns false (and leaves `hit` alone) on no hit.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxRayDistance,
                        int layerMask = kAllLayers);
    /// The ray through a screen pixel (origin bottom-left) of `camera`, then Raycast; false
    /// without a camera.
    static bool RaycastFromCamera(const Camera* camera, const Vector2& screenPoint, float maxDistance, int layerMask,
                                  RaycastHit& hit, bool hitTriggers = true);
    /// Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kMaxRayDistance,
                                              int layerMask = kAllLayers, bool hitTriggers = true);

    /// (0, -9.81, 0) unless set.
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    /// Brings every collider and kinematic body to its transform's pose now.
    static void SyncTransforms();
    /// See PhysicsWorld::IgnoreLayerCollision.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace krimble
