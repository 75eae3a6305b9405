#pragma once
// The Bullet world of one engine (a btDiscreteDynamicsWorld), made on first use by a collider,
// body or query. Each engine fixed step is exactly one Bullet step of fixedDeltaTime, with
// transforms synced before (static colliders, kinematic bodies, teleported bodies) and after
// (dynamic bodies write their pose back). Colliders, bodies and joints enter on OnEnable and
// leave on OnDisable, so deactivated and destroyed objects are out of the world.

#include "platform/core/engine_module.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace krimble {

class Collider;
class ConfigurableJoint;
class Engine;
class Rigidbody;

namespace physics_detail {
struct WorldState;
}

class PhysicsWorld : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::PHYSICS;
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;
    /// A new launch starts with the default gravity and every layer pair colliding.
    void OnRelaunch() override;
    /// When nothing in the world outlives the scene, the world is emptied at once rather than
    /// one collider, body and joint at a time as each object goes.
    void OnSceneUnloading() override;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(ConfigurableJoint& j);
    void RemoveJoint(ConfigurableJoint& j);

    /// Membership, shapes, settings and poses of everything brought up to date with the
    /// components and transforms. O(colliders + bodies + joints).
    void SyncTransforms();
    /// Syncs only if something joined or left, or not yet in this frame.
    void SyncForQuery();
    /// Brings one body's settings (kind, mass, drag...) into Bullet, or everything when
    /// something joined or left; a Rigidbody's methods call this first.
    void SettleBody(Rigidbody& rb);

    /// See Physics::Raycast. About a microsecond for a few dozen colliders.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    /// Bodies and colliders on layers a and b stop (or, with false, start again) touching each
    /// other; a == b makes a layer's objects pass through one another. Every pair collides
    /// unless told, and a new launch starts so. Ray casts are not affected.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// Bullet steps taken so far.
    std::int64_t steps() const { return steps_; }
    /// Collision objects in the Bullet world (bodies, static colliders, triggers).
    int objectCount() const;

    physics_detail::WorldState& state() { return *state_; }

private:
    Engine& engine_;
    std::unique_ptr<physics_detail::WorldState> state_;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    std::int64_t steps_ = 0;
    std::int64_t syncedFrame_ = -1;
};

}  // namespace krimble
