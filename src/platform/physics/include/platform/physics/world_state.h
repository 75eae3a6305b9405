#pragma once
// Internal to the physics module: the Bullet objects behind PhysicsWorld and one record per
// collision object. Records are kept in vectors in the order things entered the world, so that
// Bullet sees the same insertion order on every run (its solver order follows it).

#include "platform/core/transform.h"
#include "platform/physics/bulk_broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigidbody.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace krimble {
class Transform;
}

namespace krimble::physics_detail {

/// How many parents a transform has.
inline int DepthOf(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

enum class RecordKind { BODY, STATIC, TRIGGER };

/// One collider inside a collision object.
struct Part {
    Collider* collider = nullptr;
    ShapeDesc desc;
    /// Pose of the shape's centre relative to the record's pivot (its Rigidbody's transform for a
    /// body, the world for a static collider or trigger).
    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    /// A static collider's or trigger's shape is shared with every other one of the same shape.
    std::shared_ptr<btCollisionShape> shape;
    /// What the pose above was worked out from: the collider's world version and centre (and
    /// its body's world version, kept on the record). Equal inputs give the same pose, so an
    /// unmoved collider is not worked out again.
    std::uint64_t seenVersion = 0;
    Vector3 seenCenter{0, 0, 0};
    /// The collider's lossy scale then (a collider on its body's own object is placed by it).
    Vector3 seenScale{1, 1, 1};
    bool seen = false;
};

/// Settings of a body as last given to Bullet.
struct AppliedSettings {
    bool kinematic = false;
    float mass = 0;
    bool useGravity = true;
    Vector3 gravity{0, 0, 0};
    float drag = -1, angularDrag = -1, dt = 0;
    int constraints = -1;
};

struct BodyRecord {
    RecordKind kind = RecordKind::STATIC;
    Rigidbody* rigidbody = nullptr;  // BODY
    std::vector<Part> parts;
    std::unique_ptr<btCompoundShape> compound;  // BODY: the parts, about the centre of mass
    std::unique_ptr<btRigidBody> body;
    /// BODY: the centre-of-mass frame in the pivot frame; Bullet's pose = pivot * principal.
    btTransform principal = btTransform::getIdentity();
    btVector3 unitInertia{1.f / 6.f, 1.f / 6.f, 1.f / 6.f};
    /// BODY: the pivot pose last taken from or written to the transform.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    AppliedSettings applied;
    bool inBulletWorld = false;
    bool fresh = true;  // not yet posed: take the transform's pose without any velocity
    int depth = 0;
    /// Bumped whenever the shape (and so the centre of mass) is rebuilt.
    std::uint64_t version = 0;
    /// BODY: the body's world version its parts' poses were last worked out at.
    std::uint64_t seenBodyVersion = 0;
    bool partsSeen = false;
    /// BODY, kinematic: the pose last given to Bullet came from this world version and shape
    /// version; Bullet's pose of a kinematic body changes only when it is given a new one.
    std::uint64_t posedBodyVersion = 0, posedShapeVersion = 0;
    bool posed = false;
    /// STATIC and TRIGGER: the record's slot in WorldState::own.
    std::size_t ownSlot = 0;

    /// The collider hit for a child index reported by Bullet (-1 or 0 for a single shape).
    Collider* ColliderAt(int childIndex) const;
    btTransform PivotPose() const { return body->getWorldTransform() * principal.inverse(); }
};

struct JointRecord {
    ConfigurableJoint* joint = nullptr;
    Rigidbody* a = nullptr;  // this body
    Rigidbody* b = nullptr;  // connected body, null for the world
    std::uint64_t versionA = 0, versionB = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool restTaken = false;
    /// Joint frame at rest in A's pivot frame, and in B's (in the world when b is null).
    btTransform frameA, frameB;
    Quaternion appliedTarget{0, 0, 0, 0};
    JointDrive appliedDrive;
    JointLimits appliedLimits;
    bool appliedCollision = false;
    /// The bodies as last looked up, and what they were looked up from: nothing joined or left
    /// the world, the hierarchy and the connected body are the same, so the lookup stands.
    Rigidbody* foundA = nullptr;
    Rigidbody* foundB = nullptr;
    BodyRecord* foundRecordB = nullptr;
    const Rigidbody* foundFor = nullptr;
    std::uint64_t foundMembership = ~std::uint64_t{0}, foundStructure = ~std::uint64_t{0};
};

/// Bullet's pair filter with the layer collision matrix on top: a pair whose objects' layers are
/// set to ignore each other never makes contact.
struct LayerFilter : btOverlapFilterCallback {
    /// Bit b of entry a: layers a and b ignore each other (kept symmetric).
    std::array<std::uint32_t, 32> ignored{};
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Bullet's pools sized for the game's worlds (tens of contacts, not thousands): past them Bullet
/// allocates from the heap, so a bigger world still works. The defaults reserve 3.6 MB per world.
inline btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct ShapeDescHash {
    std::size_t operator()(const ShapeDesc& d) const;
};

struct WorldState {
    WorldState();
    ~WorldState();

    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    BulkBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter layerFilter;

    /// The shapes of static colliders and triggers, one for each different shape: a scene's
    /// many equal boxes make and free one Bullet shape, not one each.
    std::unordered_map<ShapeDesc, std::shared_ptr<btCollisionShape>, ShapeDescHash> sharedShapes;
    std::shared_ptr<btCollisionShape> SharedShape(const ShapeDesc& d);
    /// Drops the shared shapes no record uses any more.
    void PruneSharedShapes();

    /// In the order they entered the world; a collider that leaves empties its slot, and the
    /// next sort closes the gaps (so that leaving is O(1) and the order is kept).
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;  // parents before children
    /// Static colliders and triggers, in the order they were made, with empty slots as above.
    std::vector<std::unique_ptr<BodyRecord>> own;
    std::vector<std::unique_ptr<JointRecord>> joints;
    /// Records of static colliders and triggers that left, out of Bullet, kept for the next ones
    /// to arrive (a load makes about as many as the teardown before it dropped); those not taken
    /// again by the end of the next sync are freed.
    std::vector<std::unique_ptr<BodyRecord>> spareOwn;
    void SpareOwn(std::unique_ptr<BodyRecord> r);
    bool dirty = true;
    std::size_t emptyColliderSlots = 0, emptyOwnSlots = 0;
    /// Bumped whenever something joins or leaves the world (with `dirty`).
    std::uint64_t membership = 0;
    void MarkDirty() {
        dirty = true;
        ++membership;
    }
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    /// Closes the empty slots of `colliders` and `own`.
    void Compact();
    /// Takes everything out of Bullet and drops every record, leaving Bullet as removing each
    /// object would (the components must have been unlinked from their records).
    void Clear();

    /// What the last full sort found: colliders standing alone (static or trigger), each with the
    /// trigger flag it had, and per body record (same order as `bodies`) the colliders it
    /// carries, none of them a trigger.
    struct Claims {
        std::uint64_t structureVersion = ~std::uint64_t{0};
        std::vector<std::pair<Collider*, bool>> alone;
        std::vector<std::vector<Collider*>> carried;
        bool Stale(std::uint64_t version) const;
    } claims;
    void SortClaims(std::uint64_t structureVersion);

    // Records.
    BodyRecord& MakeBody(Rigidbody& rb);
    void DestroyBody(Rigidbody& rb);
    BodyRecord& MakeOwn(Collider& c, RecordKind kind, const ShapeDesc& desc, const Vector3& p, const Quaternion& q);
    void DestroyOwn(Collider& c);
    void RebuildCompound(BodyRecord& r, std::vector<Part>&& parts);
    void ApplySettings(BodyRecord& r, float dt, const Vector3& gravity);
    void RemoveFromBullet(BodyRecord& r);
    void DropConstraint(JointRecord& j);
    /// Sets whether layers a and b ignore each other; pairs already in contact are dropped.
    void SetLayersIgnored(int a, int b, bool ignore);

    // Sync (world_sync.cpp).
    /// Brings Bullet up to the transforms. Which collider belongs to which body is worked out
    /// again only when the world changed (`dirty`), the engine's hierarchy changed
    /// (`structureVersion`) or a collider's trigger flag was flipped.
    void Sync(float dt, const Vector3& gravity, std::uint64_t structureVersion);
    /// At least this many static colliders and triggers without a record in one sync are made
    /// together, in one bulk of the broadphase (MakeInBulk), rather than one by one in the loop.
    static constexpr std::size_t kBulkArrivals = 256;
    void MakeInBulk();
    void PostStep();

    // Joints (world_joints.cpp).
    void SyncJoints(std::uint64_t structureVersion);
    void MakeConstraint(JointRecord& j);
    void ApplyDrive(JointRecord& j);
    void ApplyLimits(JointRecord& j);
};

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d);
/// Pose of the collider's shape centre in the world.
void ColliderWorldPose(const Collider& c, Vector3& p, Quaternion& q);
Vector3 LossyScaleOf(const Collider& c);

}  // namespace krimble::physics_detail
