#pragma once
// Base of the collision shapes. A collider joins the body of the nearest Rigidbody on its object
// or an ancestor (as one part of that body's compound shape); without one it is static and
// follows its transform. Its object's layer (0-31) is what ray-cast layer masks test.

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstddef>

namespace krimble {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct BodyRecord;
struct WorldState;
}

/// What a collider asks the physics world to build, in world units (scale applied).
struct ShapeDesc {
    enum class Type { BOX, SPHERE, CAPSULE };
    Type type = Type::BOX;
    /// BOX: half the size on each axis.
    Vector3 halfExtents{0, 0, 0};
    /// SPHERE and CAPSULE.
    float radius = 0;
    /// CAPSULE: the whole length along its axis, caps included (never less than 2 radius).
    float height = 0;
    /// CAPSULE: 0 = x, 1 = y, 2 = z.
    int axis = 1;
    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
    float Volume() const;
};

class Collider : public Component {
public:
    /// A trigger is hit by ray casts (unless a query leaves triggers out) but never collides.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    Vector3 center{0, 0, 0};

    /// The shape for an object of that world scale.
    virtual ShapeDesc Shape(const Vector3& lossyScale) const = 0;

    /// The body this collider is part of: the nearest active Rigidbody on this object or an
    /// ancestor; null when the collider is static. O(depth).
    Rigidbody* attachedRigidbody() const;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;
    // The collision object of a static collider or a trigger; null for a part of a body.
    physics_detail::BodyRecord* ownRecord_ = nullptr;
    bool inWorld_ = false;
    // Its slot in the world's list of colliders while in the world.
    std::size_t worldSlot_ = 0;
};

}  // namespace krimble
