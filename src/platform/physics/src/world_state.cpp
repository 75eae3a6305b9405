#include "platform/physics/world_state.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace krimble::physics_detail {
namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s for two seconds) put a slowly swinging head to sleep in
// mid-swing; these only stop bodies that have visibly come to rest.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
constexpr float kMinMass = 1e-4f;

}  // namespace

namespace {

const BodyRecord* RecordOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const BodyRecord*>(object->getUserPointer()) : nullptr;
}

// The layer of a collision object: its body's object for a body, else its collider's object.
int LayerOf(const BodyRecord* record) {
    if (!record) return -1;
    const Component* owner = record->rigidbody ? static_cast<const Component*>(record->rigidbody)
                             : record->parts.empty() ? nullptr
                                                     : record->parts.front().collider;
    const int layer = owner ? owner->gameObject()->layer : -1;
    return layer >= 0 && layer < 32 ? layer : -1;
}

}  // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const BodyRecord* r0 = RecordOf(p0);
    const BodyRecord* r1 = RecordOf(p1);
    // Nothing reads a trigger's contacts (triggers answer ray casts only, which walk the
    // broadphase's boxes, not its pairs), and a trigger pushes nothing: a pair with one would be
    // narrowphase work, often a deep penetration, thrown away every step.
    if ((r0 && r0->kind == RecordKind::TRIGGER) || (r1 && r1->kind == RecordKind::TRIGGER)) return false;
    const int a = LayerOf(r0), b = LayerOf(r1);
    return a < 0 || b < 0 || !(ignored[static_cast<std::size_t>(a)] >> b & 1u);
}

WorldState::WorldState() {
    world.getPairCache()->setOverlapFilterCallback(&layerFilter);
    // Bullet's default works every object's box out again in every step, the static ones
    // included (thousands in a big scene, each an update of the broadphase's tree). Only moving
    // bodies need it: whatever moves a static collider, or poses or reshapes a body that is not
    // moving, updates that object's box itself.
    world.setForceUpdateAllAabbs(false);
}

void WorldState::SetLayersIgnored(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int from, int to) {
        std::uint32_t& bits = layerFilter.ignored[static_cast<std::size_t>(from)];
        bits = ignore ? bits | (1u << to) : bits & ~(1u << to);
    };
    set(a, b);
    set(b, a);
    // Pairs the broadphase already holds were let through by the old matrix: the objects on
    // either layer are filed again, which drops their pairs and finds the ones now allowed.
    for (auto* list : {&bodies, &own})
        for (auto& r : *list) {
            if (!r || !r->inBulletWorld) continue;
            const int layer = LayerOf(r.get());
            if (layer == a || layer == b) world.refreshBroadphaseProxy(r->body.get());
        }
}

WorldState::~WorldState() {
    for (auto& j : joints) DropConstraint(*j);
    for (auto& r : bodies) RemoveFromBullet(*r);
    for (auto& r : own)
        if (r) RemoveFromBullet(*r);
}

void WorldState::AddCollider(Collider& c) {
    c.worldSlot_ = colliders.size();
    colliders.push_back(&c);
    MarkDirty();
}

void WorldState::RemoveCollider(Collider& c) {
    if (c.worldSlot_ < colliders.size() && colliders[c.worldSlot_] == &c) {
        colliders[c.worldSlot_] = nullptr;
        ++emptyColliderSlots;
    }
    DestroyOwn(c);
    MarkDirty();
}

void WorldState::Clear() {
    for (auto& j : joints) DropConstraint(*j);
    joints.clear();
    // The pairs go first, while their proxies and objects are still there to release them.
    btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
    while (pairs->getNumOverlappingPairs() > 0) {
        const btBroadphasePair& last = pairs->getOverlappingPairArray()[pairs->getNumOverlappingPairs() - 1];
        pairs->removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, &dispatcher);
    }
    broadphase.Clear();
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) objects[i]->setBroadphaseHandle(nullptr);
    // Without a proxy, leaving the world is leaving its lists; the static ones were never in the
    // list of moving bodies. Last first, so that no object is moved within the list.
    for (int i = objects.size() - 1; i >= 0; --i) {
        btCollisionObject* o = objects[i];
        if (o->isStaticObject()) world.btCollisionWorld::removeCollisionObject(o);
        else world.removeCollisionObject(o);
    }
    for (auto* list : {&bodies, &own})
        for (auto& r : *list)
            if (r) r->inBulletWorld = false;
    bodies.clear();
    for (auto& r : own)
        if (r) SpareOwn(std::move(r));
    own.clear();
    colliders.clear();
    sharedShapes.clear();
    emptyColliderSlots = emptyOwnSlots = 0;
    claims = Claims{};
    MarkDirty();
}

void WorldState::Compact() {
    if (emptyColliderSlots) {
        std::erase(colliders, nullptr);
        for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->worldSlot_ = i;
        emptyColliderSlots = 0;
    }
    if (emptyOwnSlots) {
        std::erase_if(own, [](const auto& r) { return !r; });
        for (std::size_t i = 0; i < own.size(); ++i) own[i]->ownSlot = i;
        emptyOwnSlots = 0;
        PruneSharedShapes();
    }
}

Collider* BodyRecord::ColliderAt(int childIndex) const {
    if (parts.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return parts.front().collider;
    return parts[static_cast<std::size_t>(childIndex)].collider;
}

std::size_t ShapeDescHash::operator()(const ShapeDesc& d) const {
    std::uint64_t h = static_cast<std::uint64_t>(d.type) * 31u + static_cast<std::uint64_t>(d.axis);
    for (float f : {d.halfExtents.x, d.halfExtents.y, d.halfExtents.z, d.radius, d.height}) {
        f += 0.f;  // -0 and 0 are equal shapes, so they hash alike
        h = (h ^ std::bit_cast<std::uint32_t>(f)) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::shared_ptr<btCollisionShape> WorldState::SharedShape(const ShapeDesc& d) {
    auto [it, made] = sharedShapes.try_emplace(d);
    if (made) {
        it->second = MakeShape(d);
        // Shapes that keep changing (a growing box) each leave one behind: keep the cache near
        // the number of records.
        if (sharedShapes.size() > 2 * own.size() + 64) {
            std::shared_ptr<btCollisionShape> keep = it->second;
            PruneSharedShapes();
            return keep;
        }
    }
    return it->second;
}

void WorldState::PruneSharedShapes() {
    std::erase_if(sharedShapes, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
    switch (d.type) {
        case ShapeDesc::Type::BOX: return std::make_unique<btBoxShape>(ToBt(d.halfExtents));
        case ShapeDesc::Type::SPHERE: return std::make_unique<btSphereShape>(d.radius);
        case ShapeDesc::Type::CAPSULE: {
            // Bullet's height is the straight part between the caps.
            const float straight = std::max(0.f, d.height - 2.f * d.radius);
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, straight);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, straight);
            return std::make_unique<btCapsuleShape>(d.radius, straight);
        }
    }
    return nullptr;
}

Vector3 LossyScaleOf(const Collider& c) { return c.transform()->lossyScale(); }

void ColliderWorldPose(const Collider& c, Vector3& p, Quaternion& q) {
    const Transform* t = c.transform();
    p = t->TransformPoint(c.center);
    q = t->rotation();
}

BodyRecord& WorldState::MakeBody(Rigidbody& rb) {
    auto r = std::make_unique<BodyRecord>();
    r->kind = RecordKind::BODY;
    r->rigidbody = &rb;
    r->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, r->compound.get(), r->unitInertia);
    r->body = std::make_unique<btRigidBody>(info);
    r->body->setUserPointer(r.get());
    r->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    const Transform* t = rb.transform();
    r->position = t->position();
    r->rotation = t->rotation();
    r->body->setWorldTransform(ToBt(r->position, r->rotation));
    r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
    r->depth = DepthOf(t);
    BodyRecord& ref = *r;
    // Parents before children, so that writing poses back sees each parent's new pose first.
    auto at = std::upper_bound(bodies.begin(), bodies.end(), ref.depth,
                               [](int d, const std::unique_ptr<BodyRecord>& b) { return d < b->depth; });
    bodies.insert(at, std::move(r));
    MarkDirty();
    return ref;
}

void WorldState::DestroyBody(Rigidbody& rb) {
    for (auto& j : joints)
        if (j->a == &rb || j->b == &rb) {
            DropConstraint(*j);
            if (j->a == &rb) j->a = nullptr;
            if (j->b == &rb) j->b = nullptr;
            j->restTaken = false;
        }
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b->rigidbody == &rb; });
    if (it == bodies.end()) return;
    RemoveFromBullet(**it);
    bodies.erase(it);
    MarkDirty();
}

void WorldState::SpareOwn(std::unique_ptr<BodyRecord> r) {
    r->parts.clear();
    spareOwn.push_back(std::move(r));
}

BodyRecord& WorldState::MakeOwn(Collider& c, RecordKind kind, const ShapeDesc& desc, const Vector3& p,
                                const Quaternion& q) {
    Part part;
    part.collider = &c;
    part.desc = desc;
    part.localPosition = p;
    part.localRotation = q;
    part.shape = SharedShape(desc);
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, part.shape.get(), btVector3(0, 0, 0));
    std::unique_ptr<BodyRecord> r;
    if (spareOwn.empty()) {
        r = std::make_unique<BodyRecord>();
        r->body = std::make_unique<btRigidBody>(info);
    } else {
        // A record that left, as new: its collision object made again in the same memory, its
        // list of parts keeping its room.
        r = std::move(spareOwn.back());
        spareOwn.pop_back();
        std::unique_ptr<btRigidBody> body = std::move(r->body);
        std::vector<Part> parts = std::move(r->parts);
        *r = BodyRecord{};
        body->~btRigidBody();
        ::new (static_cast<void*>(body.get())) btRigidBody(info);
        r->body = std::move(body);
        r->parts = std::move(parts);
    }
    r->kind = kind;
    r->body->setUserPointer(r.get());
    r->body->setWorldTransform(ToBt(p, q));
    int flags = r->body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (kind == RecordKind::TRIGGER) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r->body->setCollisionFlags(flags);
    r->parts.push_back(std::move(part));
    world.addRigidBody(r->body.get());
    // A static collider never moves by itself: asleep, its box is left alone in each step (it
    // still meets every awake body). A trigger stays awake, to meet sleeping bodies as well.
    if (kind == RecordKind::STATIC) r->body->setActivationState(ISLAND_SLEEPING);
    r->inBulletWorld = true;
    c.ownRecord_ = r.get();
    BodyRecord& ref = *r;
    ref.ownSlot = own.size();
    own.push_back(std::move(r));
    return ref;
}

void WorldState::DestroyOwn(Collider& c) {
    BodyRecord* r = c.ownRecord_;
    if (!r) return;
    c.ownRecord_ = nullptr;
    if (r->ownSlot >= own.size() || own[r->ownSlot].get() != r) return;
    RemoveFromBullet(*r);
    SpareOwn(std::move(own[r->ownSlot]));
    ++emptyOwnSlots;
}

void WorldState::RemoveFromBullet(BodyRecord& r) {
    if (!r.inBulletWorld) return;
    world.removeRigidBody(r.body.get());
    r.inBulletWorld = false;
}

void WorldState::RebuildCompound(BodyRecord& r, std::vector<Part>&& parts) {
    RemoveFromBullet(r);
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<btScalar> masses;
    float totalVolume = 0;
    for (Part& p : parts) {
        p.shape = MakeShape(p.desc);
        compound->addChildShape(ToBt(p.localPosition, p.localRotation), p.shape.get());
        masses.push_back(p.desc.Volume());
        totalVolume += masses.back();
    }
    if (parts.empty()) {
        r.principal.setIdentity();
        r.unitInertia = btVector3(1.f / 6.f, 1.f / 6.f, 1.f / 6.f);
    } else {
        // Unit total mass; the body scales the inertia by its mass.
        for (btScalar& m : masses) m = totalVolume > 0 ? m / totalVolume : 1.f / static_cast<float>(masses.size());
        btVector3 inertia;
        compound->calculatePrincipalAxisTransform(masses.data(), r.principal, inertia);
        r.unitInertia = inertia;
        const btTransform toPrincipal = r.principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
    }
    const btTransform pivot = ToBt(r.position, r.rotation);
    r.body->setCollisionShape(compound.get());
    r.body->setWorldTransform(pivot * r.principal);
    r.body->setInterpolationWorldTransform(r.body->getWorldTransform());
    if (r.body->getBroadphaseHandle()) world.updateSingleAabb(r.body.get());
    r.compound = std::move(compound);  // the old compound goes after Bullet stopped using it
    r.parts = std::move(parts);
    r.applied = AppliedSettings{};
    ++r.version;
}

void WorldState::ApplySettings(BodyRecord& r, float dt, const Vector3& gravity) {
    const Rigidbody& rb = *r.rigidbody;
    btRigidBody& b = *r.body;
    AppliedSettings& a = r.applied;
    const float mass = std::max(rb.mass, kMinMass);
    const bool kinematic = rb.isKinematic;
    if (!r.inBulletWorld || kinematic != a.kinematic || mass != a.mass) {
        // Bullet files a body as static, kinematic or dynamic when it is added; a body whose kind
        // changes has to leave the world and come back to move again.
        const bool wasIn = r.inBulletWorld;
        RemoveFromBullet(r);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        if (kinematic) {
            // setMassProps(0) marks the body static, which would keep it out of the list of moving
            // bodies whose velocity Bullet derives from their motion.
            b.setMassProps(0.f, btVector3(0, 0, 0));
            b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                ~btCollisionObject::CF_STATIC_OBJECT);
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.setMassProps(mass, r.unitInertia * mass);
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            b.forceActivationState(ACTIVE_TAG);
            b.activate(true);
        }
        b.updateInertiaTensor();
        b.setInterpolationWorldTransform(b.getWorldTransform());
        world.addRigidBody(&b);
        r.inBulletWorld = true;
        a.kinematic = kinematic;
        a.mass = mass;
        a.gravity = Vector3(1e30f);  // re-apply gravity after addRigidBody set its own
        if (wasIn) b.activate(true);
    }
    if (rb.useGravity != a.useGravity || gravity != a.gravity) {
        int flags = b.getFlags();
        if (rb.useGravity) flags &= ~BT_DISABLE_WORLD_GRAVITY;
        else flags |= BT_DISABLE_WORLD_GRAVITY;
        b.setFlags(flags);
        b.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        a.useGravity = rb.useGravity;
        a.gravity = gravity;
        b.activate(true);
    }
    if (rb.drag != a.drag || rb.angularDrag != a.angularDrag || dt != a.dt) {
        // Bullet damps by (1 - d)^dt per step; choose d so that a step multiplies by 1 / (1 + drag dt).
        auto damping = [dt](float dragValue) {
            if (dragValue <= 0 || dt <= 0) return 0.f;
            return 1.f - std::pow(1.f / (1.f + dragValue * dt), 1.f / dt);
        };
        b.setDamping(damping(rb.drag), damping(rb.angularDrag));
        a.drag = rb.drag;
        a.angularDrag = rb.angularDrag;
        a.dt = dt;
    }
    if (rb.constraints != a.constraints) {
        const int c = rb.constraints;
        using namespace RigidbodyConstraints;
        b.setLinearFactor(btVector3(c & FREEZE_POSITION_X ? 0.f : 1.f, c & FREEZE_POSITION_Y ? 0.f : 1.f,
                                    c & FREEZE_POSITION_Z ? 0.f : 1.f));
        b.setAngularFactor(btVector3(c & FREEZE_ROTATION_X ? 0.f : 1.f, c & FREEZE_ROTATION_Y ? 0.f : 1.f,
                                     c & FREEZE_ROTATION_Z ? 0.f : 1.f));
        a.constraints = c;
    }
}

void WorldState::DropConstraint(JointRecord& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
}

}  // namespace krimble::physics_detail
