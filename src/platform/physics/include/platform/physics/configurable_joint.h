#pragma once
// Holds this object's Rigidbody to a connected body at an anchor point (no linear motion; free
// rotation) and can drive their relative rotation towards a target, as for a spine or a neck.
//
// Rest pose and sign convention: when the joint first enters the world it takes the bodies'
// current poses as rest, with the joint frame at `anchor` and along this body's local axes.
// The drive turns the connected body so that its rotation relative to that frame, away from
// rest, equals targetRotation: with targetRotation = Euler(0, 0, 30) the connected body's +x
// axis settles at (cos 30°, sin 30°, 0) in this body's frame, turning from +x towards +y
// (counter-clockwise as seen by a camera looking along +z). Both bodies feel the drive; the one
// that is free (dynamic) moves. Without a connected body the joint holds this body to the world
// and targetRotation turns this body, the same way, about its rest frame in the world.
// Targets beyond about ±85° about the joint's y axis are not reached reliably.

#include "platform/core/enum_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct JointRecord;
}

/// How hard the joint pulls towards its target rotation. With positionSpring > 0 it is a
/// spring (N·m per radian) with a damper (N·m·s per radian); else with maximumForce > 0 it is a
/// servo that turns at up to maximumSpeed (degrees per second) with at most maximumForce (N·m)
/// and holds the target; with both 0 the rotation is free.
struct JointDrive {
    float positionSpring = 0.f;
    float positionDamper = 0.f;
    float maximumForce = 0.f;
    float maximumSpeed = 360.f;
    void Describe(Reflect& r);
    friend bool operator==(const JointDrive&, const JointDrive&) = default;
};

/// How far the joint lets the connected body turn away from rest, as three angles in degrees
/// about the joint frame's x, y and z axes: the same angles the drive steers, so a target
/// inside the range is reached and one outside stops at the limit. For a turn about one axis
/// the angle is that turn; combined turns are measured x, then y, then z (Bullet's XYZ
/// order). The y range must lie within (-90, 90).
struct JointLimits {
    bool enabled = false;
    Vector3 low{0, 0, 0};
    Vector3 high{0, 0, 0};
    void Describe(Reflect& r);
    friend bool operator==(const JointLimits&, const JointLimits&) = default;
};

class ConfigurableJoint : public Component {
    KRIMBLE_COMPONENT(ConfigurableJoint)
public:
    /// The other body; null joins this body to the world.
    Rigidbody* connectedBody = nullptr;
    /// Joint point in this object's local space (scale applied).
    Vector3 anchor{0, 0, 0};
    Quaternion targetRotation{1, 0, 0, 0};
    JointDrive drive;
    /// Without limits (the default) every rotation is free.
    JointLimits angularLimits;
    /// Whether the two joined bodies collide with each other.
    bool enableCollision = false;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The connected body's current rotation relative to the joint frame, away from rest (what
    /// the drive steers towards targetRotation); identity before the joint is in the world.
    Quaternion currentRotation() const;
    /// True once Bullet holds the constraint (both bodies are in the world).
    bool inWorld() const;

private:
    friend class PhysicsWorld;
    physics_detail::JointRecord* record_ = nullptr;
};

}  // namespace krimble
