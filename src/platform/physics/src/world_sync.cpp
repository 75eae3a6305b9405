#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/world_state.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace krimble::physics_detail {
namespace {

// Poses read back from a transform differ from what was written by rounding only; anything
// beyond these was moved by someone else.
bool Moved(const Vector3& a, const Vector3& b) { return glm::length(a - b) > 1e-4f + 1e-6f * glm::length(a); }
bool Turned(const Quaternion& a, const Quaternion& b) { return 1.f - std::abs(glm::dot(a, b)) > 1e-6f; }

}  // namespace

bool WorldState::Claims::Stale(std::uint64_t version) const {
    if (version != structureVersion) return true;
    for (const auto& [c, trigger] : alone)
        if (c->isTrigger != trigger) return true;
    for (const auto& list : carried)
        for (const Collider* c : list)
            if (c->isTrigger) return true;
    return false;
}

void WorldState::SortClaims(std::uint64_t version) {
    Compact();
    // Parents before children, so that a parent body is posed before the bodies under it.
    bool reorder = false;
    for (auto& r : bodies) {
        const int d = DepthOf(r->rigidbody->transform());
        reorder |= d != r->depth;
        r->depth = d;
    }
    if (reorder)
        std::stable_sort(bodies.begin(), bodies.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });

    std::unordered_map<const Rigidbody*, std::size_t> bodyIndex;
    for (std::size_t i = 0; i < bodies.size(); ++i) bodyIndex[bodies[i]->rigidbody] = i;
    claims.alone.clear();
    claims.carried.assign(bodies.size(), {});
    for (Collider* c : colliders) {
        // Triggers always stand alone; other colliders under a body in the world are its parts.
        Rigidbody* owner = c->isTrigger ? nullptr : c->attachedRigidbody();
        if (!owner) {
            claims.alone.push_back({c, c->isTrigger});
            continue;
        }
        if (c->ownRecord_) DestroyOwn(*c);
        if (auto it = bodyIndex.find(owner); it != bodyIndex.end()) claims.carried[it->second].push_back(c);
    }
    claims.structureVersion = version;
}

void WorldState::MakeInBulk() {
    broadphase.BeginBulk();
    for (const auto& [c, trigger] : claims.alone) {
        if (c->ownRecord_) continue;
        const Transform* t = c->transform();
        const ShapeDesc desc = c->Shape(t->lossyScale());
        Vector3 p;
        Quaternion q;
        ColliderWorldPose(*c, p, q);
        Part& part = MakeOwn(*c, trigger ? RecordKind::TRIGGER : RecordKind::STATIC, desc, p, q).parts.front();
        part.seen = true;
        part.seenVersion = t->worldVersion();
        part.seenCenter = c->center;
    }
    broadphase.EndBulk();
}

void WorldState::Sync(float dt, const Vector3& gravity, std::uint64_t structureVersion) {
    if (dirty || claims.Stale(structureVersion)) SortClaims(structureVersion);

    // Many colliders arriving at once (a big scene's load) enter Bullet's broadphase as one
    // balanced tree: one by one, each would walk down the tree to the closest box (boxes listed
    // in a row make a chain as deep as the row is long) and be filed twice.
    std::size_t arriving = 0;
    for (const auto& [c, trigger] : claims.alone) arriving += c->ownRecord_ ? 0 : 1;
    if (arriving >= kBulkArrivals) MakeInBulk();

    // Static colliders and triggers: one collision object each, posed from the transform. The
    // shape is checked every time (its fields are the collider's own); the pose only when the
    // transform or the centre changed.
    for (const auto& [c, trigger] : claims.alone) {
        const RecordKind kind = trigger ? RecordKind::TRIGGER : RecordKind::STATIC;
        const Transform* t = c->transform();
        const std::uint64_t seen = t->worldVersion();
        const ShapeDesc desc = c->Shape(t->lossyScale());
        BodyRecord* r = c->ownRecord_;
        if (r && (r->kind != kind || r->parts.front().desc != desc)) {
            DestroyOwn(*c);
            r = nullptr;
        }
        Part* part = r ? &r->parts.front() : nullptr;
        if (part && part->seen && part->seenVersion == seen && part->seenCenter == c->center) continue;
        Vector3 p;
        Quaternion q;
        ColliderWorldPose(*c, p, q);
        if (!r) {
            part = &MakeOwn(*c, kind, desc, p, q).parts.front();
        } else if (part->localPosition != p || part->localRotation != q) {
            part->localPosition = p;
            part->localRotation = q;
            r->body->setWorldTransform(ToBt(p, q));
            world.updateSingleAabb(r->body.get());
        }
        part->seen = true;
        part->seenVersion = seen;
        part->seenCenter = c->center;
    }

    std::vector<Part> wanted;
    for (std::size_t bi = 0; bi < bodies.size(); ++bi) {
        BodyRecord& r = *bodies[bi];
        Rigidbody& rb = *r.rigidbody;
        const Transform* t = rb.transform();
        const std::uint64_t bodySeen = t->worldVersion();
        const Vector3 tp = t->position();
        const Quaternion tq = t->rotation();
        const std::vector<Collider*>& carried = claims.carried[bi];

        // The parts' shapes, in order: a different list or shape rebuilds the compound.
        bool same = carried.size() == r.parts.size();
        for (std::size_t i = 0; same && i < carried.size(); ++i)
            same = carried[i] == r.parts[i].collider && carried[i]->Shape(LossyScaleOf(*carried[i])) == r.parts[i].desc;
        // A part's pose in its body follows from the two world poses and the centre.
        const bool bodyMoved = !r.partsSeen || bodySeen != r.seenBodyVersion;
        const Quaternion toLocal = glm::inverse(tq);
        auto pose = [&](Collider* collider, Part& p) {
            Vector3 wp;
            Quaternion wq;
            ColliderWorldPose(*collider, wp, wq);
            p.localPosition = toLocal * (wp - tp);
            p.localRotation = glm::normalize(toLocal * wq);
            p.seen = true;
            p.seenVersion = collider->transform()->worldVersion();
            p.seenCenter = collider->center;
            p.seenScale = collider->transform()->lossyScale();
        };
        if (!same) {
            wanted.clear();
            for (Collider* collider : carried) {
                Part p;
                p.collider = collider;
                p.desc = collider->Shape(LossyScaleOf(*collider));
                pose(collider, p);
                wanted.push_back(std::move(p));
            }
            r.position = tp;
            r.rotation = tq;
            RebuildCompound(r, std::move(wanted));
            wanted.clear();
        } else {
            // A part moved inside its body: move the shape, keep the centre of mass.
            bool any = false;
            for (std::size_t i = 0; i < carried.size(); ++i) {
                Part& have = r.parts[i];
                Collider* collider = carried[i];
                if (!bodyMoved && have.seen && have.seenVersion == collider->transform()->worldVersion() &&
                    have.seenCenter == collider->center)
                    continue;
                // A collider on the body's own object keeps its place in the body's frame while its
                // centre and the scale stay: a move of the body alone moves it with the body.
                if (collider->transform() == t && have.seen && have.seenCenter == collider->center &&
                    have.seenScale == t->lossyScale()) {
                    have.seenVersion = bodySeen;
                    continue;
                }
                Part now;
                pose(collider, now);
                have.seen = true;
                have.seenVersion = now.seenVersion;
                have.seenCenter = now.seenCenter;
                have.seenScale = now.seenScale;
                if (!Moved(now.localPosition, have.localPosition) && !Turned(now.localRotation, have.localRotation))
                    continue;
                have.localPosition = now.localPosition;
                have.localRotation = now.localRotation;
                r.compound->updateChildTransform(static_cast<int>(i),
                                                 r.principal.inverse() * ToBt(have.localPosition, have.localRotation),
                                                 false);
                any = true;
            }
            if (any) {
                r.compound->recalculateLocalAabb();
                // Bullet works the boxes of moving bodies out in each step, not those at rest.
                if (r.body->getBroadphaseHandle()) world.updateSingleAabb(r.body.get());
            }
        }
        r.partsSeen = true;
        r.seenBodyVersion = bodySeen;

        ApplySettings(r, dt, gravity);

        btRigidBody& b = *r.body;
        if (r.applied.kinematic) {
            // Bullet's pose of a kinematic body is only ever the one given here: the same pose
            // again changes nothing.
            const bool unmoved = r.posed && !r.fresh && !rb.movePosition_ && !rb.moveRotation_ &&
                                 r.posedBodyVersion == bodySeen && r.posedShapeVersion == r.version;
            if (!unmoved) {
                const Vector3 p = rb.movePosition_.value_or(tp);
                const Quaternion q = rb.moveRotation_.value_or(tq);
                // Only the current pose is set: Bullet derives the body's velocity from the move
                // since the last step, which is what pushes dynamic bodies aside.
                b.setWorldTransform(ToBt(p, q) * r.principal);
                if (r.fresh) b.setInterpolationWorldTransform(b.getWorldTransform());
                world.updateSingleAabb(&b);
                r.position = p;
                r.rotation = q;
                r.posed = true;
                r.posedBodyVersion = bodySeen;
                r.posedShapeVersion = r.version;
            }
        } else if (r.fresh || rb.movePosition_ || rb.moveRotation_ || Moved(tp, r.position) || Turned(tq, r.rotation)) {
            const Vector3 p = rb.movePosition_.value_or(tp);
            const Quaternion q = rb.moveRotation_.value_or(tq);
            rb.movePosition_.reset();
            rb.moveRotation_.reset();
            b.setWorldTransform(ToBt(p, q) * r.principal);
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.activate(true);
            world.updateSingleAabb(&b);
            r.position = p;
            r.rotation = q;
            r.posed = false;
        } else {
            r.posed = false;
        }
        r.fresh = false;
    }
    SyncJoints(structureVersion);
    dirty = false;
    spareOwn.clear();
    broadphase.ReleaseSpares();
    // Shapes that keep changing remake their records: keep the list of them from growing.
    if (emptyOwnSlots > own.size() / 2) Compact();
}

void WorldState::PostStep() {
    for (auto& rp : bodies) {
        BodyRecord& r = *rp;
        Rigidbody& rb = *r.rigidbody;
        Transform* t = rb.transform();
        if (r.applied.kinematic) {
            if (rb.movePosition_) t->SetPosition(*rb.movePosition_);
            if (rb.moveRotation_) t->SetRotation(*rb.moveRotation_);
            rb.movePosition_.reset();
            rb.moveRotation_.reset();
            continue;
        }
        if (!r.body->isActive()) continue;
        const btTransform pivot = r.PivotPose();
        r.position = FromBt(pivot.getOrigin());
        r.rotation = glm::normalize(FromBt(pivot.getRotation()));
        t->SetPosition(r.position);
        t->SetRotation(r.rotation);
    }
}

}  // namespace krimble::physics_detail
