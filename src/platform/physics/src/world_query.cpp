/*
 * Answers ray queries against the physics world, for the closest hit or for every collider hit.
 * Both entry points normalise and clamp the ray, sync the world, then let the broadphase offer
 * objects to a callback that filters their parts and tests each kept one exactly. Hits stay as
 * fractions of the clamped ray until the end, when they become distances, points and owning
 * objects; the length used there must be the one the ray was cast with.
 */
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/world_state.h"

#include <algorithm>
#include <cmath>

namespace krimble {
namespace {

using physics_detail::BodyRecord;
using physics_detail::RecordKind;

bool LayerIn(const Collider* c, int mask) {
    const int layer = c->gameObject()->layer;
    // A layer outside 0..31 matches no mask, not even -1. Layer 5 with mask 32 passes: 32 >> 5 & 1
    // is 1.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u);
}

// Collects the colliders a ray enters: Bullet's broadphase offers the collision objects whose
// boxes the ray crosses, and each kept part (by trigger flag and by the layer of the collider
// itself: parts of one body may sit on different layers) is tested exactly.
struct FilteredRay : btBroadphaseRayCallback {
    int mask;
    bool hitTriggers;
    bool all;  // keep every hit, not only the closest
    btVector3 from, to;
    struct Found {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    // Holds at most one entry unless all is set.
    std::vector<Found> found;

    FilteredRay(int m, bool triggers, bool keepAll, const btVector3& f, const btVector3& t)
        : mask(m), hitTriggers(triggers), all(keepAll), from(f), to(t) {
        // The broadphase walk's slab test, as Bullet's own ray test sets it up.
        const btVector3 dir = (to - from).normalized();
        for (int a = 0; a < 3; ++a) {
            // An axis the ray doesn't move along gets a huge inverse instead of a division by
            // zero.
            m_rayDirectionInverse[a] = dir[a] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0;
        }
        // With dir of unit length this is the ray's length, which bounds the box test.
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* r = static_cast<const BodyRecord*>(o->getUserPointer());
        if (!r || r->parts.empty()) return true;
        if (r->kind == RecordKind::BODY) {
            const int n = std::min(static_cast<int>(r->parts.size()), r->compound->getNumChildShapes());
            for (int i = 0; i < n; ++i) {
                // Children were added in the order of parts, so one index serves both. The body's
                // pose includes the principal-axis shift and the child transform its inverse, so
                // their product is the part's real pose.
                const physics_detail::Part& part = r->parts[static_cast<std::size_t>(i)];
                if (part.collider && LayerIn(part.collider, mask))
                    Test(part, o->getWorldTransform() * r->compound->getChildTransform(i));
            }
            return true;
        }
        if (r->kind == RecordKind::TRIGGER && !hitTriggers) return true;
        // Static and trigger records carry a single part, posed by the object itself.
        const physics_detail::Part& part = r->parts.front();
        if (part.collider && LayerIn(part.collider, mask)) Test(part, o->getWorldTransform());
        return true;
    }

    void Test(const physics_detail::Part& part, const btTransform& pose) {
        physics_detail::RayShapeHit h;
        if (!physics_detail::RayShapeAt(part.desc, pose, from, to, h)) return;
        Collider* c = part.collider;
        if (all) {
            // A collider is listed once, with its nearest hit: fractions 0.6 then 0.4 leave one
            // entry at 0.4.
            auto it = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.collider == c; });
            if (it == found.end()) found.push_back({c, h.fraction, h.normal});
            else if (h.fraction < it->fraction) *it = {c, h.fraction, h.normal};
            return;
        }
        // On equal fractions the hit found first stays.
        if (found.empty() || h.fraction < found.front().fraction) found.assign(1, {c, h.fraction, h.normal});
    }
};

RaycastHit MakeHit(const FilteredRay::Found& f, const Vector3& origin, const Vector3& dir, float length) {
    RaycastHit h;
    // Fraction 0.25 of a ray 40 long is a distance of 10.
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    const float n = f.normal.length();
    // A zero normal stays zero rather than being divided by its length.
    h.normal = n > 0 ? physics_detail::FromBt(f.normal / n) : Vector3(0, 0, 0);
    h.collider = f.collider;
    h.rigidbody = f.collider->attachedRigidbody();
    h.gameObject = f.collider->gameObject();
    // For a collider with a rigidbody this is the body's transform, while gameObject remains the
    // collider's own, so the two may belong to different objects.
    h.transform = h.rigidbody ? h.rigidbody->transform() : f.collider->transform();
    return h;
}

// Changes maxDistance in place; callers must use the clamped value for the end point and for
// MakeHit.
bool PrepareRay(const Ray& ray, float& maxDistance, Vector3& dir) {
    const float len = glm::length(ray.direction);
    // The negated comparison also turns away a NaN length, as the one on maxDistance does below.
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
    // Comes after the ray check, so an unusable ray costs no sync, and before the walk that reads
    // the broadphase.
    SyncForQuery();
    const btVector3 from = physics_detail::ToBt(ray.origin);
    const btVector3 to = physics_detail::ToBt(ray.origin + dir * maxDistance);
    FilteredRay cb(layerMask, hitTriggers, false, from, to);
    state_->broadphase.rayTest(from, to, cb);
    // On a miss the caller's hit is left untouched.
    if (cb.found.empty()) return false;
    hit = MakeHit(cb.found.front(), ray.origin, dir, maxDistance);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!PrepareRay(ray, maxDistance, dir)) return out;
    SyncForQuery();
    const btVector3 from = physics_detail::ToBt(ray.origin);
    const btVector3 to = physics_detail::ToBt(ray.origin + dir * maxDistance);
    FilteredRay cb(layerMask, hitTriggers, true, from, to);
    state_->broadphase.rayTest(from, to, cb);
    // The broadphase offers objects in no order of distance, so nearest-first is made here; hits
    // at equal fractions come in no fixed order.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const FilteredRay::Found& a, const FilteredRay::Found& b) { return a.fraction < b.fraction; });
    for (const auto& f : cb.found) out.push_back(MakeHit(f, ray.origin, dir, maxDistance));
    return out;
}

}  // namespace krimble
