#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace krimble {
namespace {

using physics_detail::BodyRecord;
using physics_detail::RecordKind;

bool LayerIn(const Collider* c, int mask) {
    const int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u);
}

// Bullet reports each shape a ray crosses; this filters them by trigger flag and by the layer of
// the collider itself (parts of one body may sit on different layers) and hands on the kept ones.
struct FilteredRay : btCollisionWorld::RayResultCallback {
    int mask;
    bool hitTriggers;
    bool all;  // keep every hit, not only the closest
    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    std::vector<Found> found;

    FilteredRay(int m, bool triggers, bool keepAll) : mask(m), hitTriggers(triggers), all(keepAll) {
        // Bullet's default ray test against convex shapes stops a few millimetres short of the
        // surface; the GJK cast lands on it.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* r = static_cast<const BodyRecord*>(o->getUserPointer());
        if (!r || r->parts.empty()) return false;
        if (r->kind == RecordKind::TRIGGER) return hitTriggers && LayerIn(r->parts.front().collider, mask);
        if (r->kind == RecordKind::STATIC) return LayerIn(r->parts.front().collider, mask);
        // A body's parts are tested one by one as Bullet reports them; a body none of whose
        // parts is on a wanted layer is not worth the narrow phase.
        return std::any_of(r->parts.begin(), r->parts.end(),
                           [&](const physics_detail::Part& p) { return p.collider && LayerIn(p.collider, mask); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
        const auto* r = static_cast<const BodyRecord*>(hit.m_collisionObject->getUserPointer());
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = r->kind == RecordKind::BODY ? r->ColliderAt(child) : r->parts.front().collider;
        if (!c || !LayerIn(c, mask)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? hit.m_hitNormalLocal
                                : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        if (all) {
            auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.collider == c; });
            if (it == found.end()) found.push_back({c, hit.m_hitFraction, n});
            else if (hit.m_hitFraction < it->fraction) *it = {c, hit.m_hitFraction, n};
            m_collisionObject = hit.m_collisionObject;
            return m_closestHitFraction;  // keep looking past this hit
        }
        m_closestHitFraction = hit.m_hitFraction;
        m_collisionObject = hit.m_collisionObject;
        found.assign(1, {c, hit.m_hitFraction, n});
        return hit.m_hitFraction;
    }
};

RaycastHit MakeHit(const FilteredRay::Found& f, const Vector3& origin, const Vector3& dir, float length) {
    RaycastHit h;
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    const float n = f.normal.length();
    h.normal = n > 0 ? physics_detail::FromBt(f.normal / n) : Vector3(0, 0, 0);
    h.collider = f.collider;
    h.rigidbody = f.collider->attachedRigidbody();
    h.gameObject = f.collider->gameObject();
    h.transform = h.rigidbody ? h.rigidbody->transform() : f.collider->transform();
    return h;
}

bool PrepareRay(const Ray& ray, float& maxDistance, Vector3& dir) {
    const float len = glm::length(ray.direction);
    if (!(len > 0) || !std::isfinite(len)) return false;
    dir = ray.direction / len;
    if (!(maxDistance > 0)) return false;
    if (!std::isfinite(maxDistance) || maxDistance > Physics::kMaxRayDistance) maxDistance = Physics::kMaxRayDistance;
    return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit) {
    Vector3 dir;
    if (!PrepareRay(ray, maxDistance, dir)) return false;
    SyncForQuery();
    FilteredRay cb(layerMask, hitTriggers, false);
    const btVector3 from = physics_detail::ToBt(ray.origin);
    const btVector3 to = physics_detail::ToBt(ray.origin + dir * maxDistance);
    state_->world.rayTest(from, to, cb);
    if (cb.found.empty()) return false;
    hit = MakeHit(cb.found.front(), ray.origin, dir, maxDistance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!PrepareRay(ray, maxDistance, dir)) return out;
    SyncForQuery();
    FilteredRay cb(layerMask, hitTriggers, true);
    state_->world.rayTest(physics_detail::ToBt(ray.origin), physics_detail::ToBt(ray.origin + dir * maxDistance), cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const FilteredRay::Found& a, const FilteredRay::Found& b) { return a.fraction < b.fraction; });
    for (const auto& f : cb.found) out.push_back(MakeHit(f, ray.origin, dir, maxDistance));
    return out;
}

}  // namespace krimble
