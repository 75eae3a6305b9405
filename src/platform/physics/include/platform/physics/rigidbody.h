#pragma once
// A body simulated by Bullet. Its colliders are the colliders on its object and on descendants
// that have no nearer Rigidbody; together they form one compound shape whose parts weigh in
// proportion to their volume. The centre of mass is the centroid of those parts.
//
// Transform sync: before each physics step a kinematic body takes its transform's world pose (or
// the MovePosition/MoveRotation target); a dynamic body whose transform was moved since the last
// step is teleported there. After the step a dynamic body writes its world pose back into its
// transform. The fields below may be changed at any time; they reach Bullet before the next
// step, query, or call of a method of this class.

#include "platform/core/enum_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <optional>

namespace krimble {

namespace physics_detail {
struct BodyRecord;
struct WorldState;
}

enum class ForceMode { FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE };

/// Bits of Rigidbody::constraints (same values as the scene files use).
namespace RigidbodyConstraints {
inline constexpr int NONE = 0;
inline constexpr int FREEZE_POSITION_X = 2;
inline constexpr int FREEZE_POSITION_Y = 4;
inline constexpr int FREEZE_POSITION_Z = 8;
inline constexpr int FREEZE_ROTATION_X = 16;
inline constexpr int FREEZE_ROTATION_Y = 32;
inline constexpr int FREEZE_ROTATION_Z = 64;
inline constexpr int FREEZE_POSITION = 14;
inline constexpr int FREEZE_ROTATION = 112;
inline constexpr int FREEZE_ALL = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
    KRIMBLE_COMPONENT(Rigidbody)
public:
    /// Kilograms; values below 1e-4 are raised to it.
    float mass = 1.f;
    /// Each step multiplies the velocity by 1 / (1 + drag * dt).
    float drag = 0.f;
    /// Each step multiplies the angular velocity by 1 / (1 + angularDrag * dt).
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved by its transform (or MovePosition) instead of forces; pushes dynamic bodies.
    /// Switching back to dynamic zeroes the velocity and lets the body fall from where it is.
    bool isKinematic = false;
    /// RigidbodyConstraints bits: world axes along which the body may not move or turn.
    int constraints = RigidbodyConstraints::NONE;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Same as assigning isKinematic (a bound method for scene controls).
    void SetKinematic(bool kinematic);

    /// Velocity of the centre of mass, world units per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    /// FORCE and ACCELERATION act over the next step; IMPULSE and VELOCITY_CHANGE at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::FORCE);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::FORCE);

    /// Kinematic: moves there during the next step, pushing what it meets. Dynamic: teleports
    /// there before the next step.
    void MovePosition(const Vector3& worldPosition);
    void MoveRotation(const Quaternion& worldRotation);

    /// The body's pose as the physics world has it (the transform's pose before the first step).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    /// True while the body is part of the physics world (enabled on an active object).
    bool inWorld() const { return record_ != nullptr; }

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;
    // Brings this body's settings into Bullet; false when not in the world.
    bool Settle() const;
    physics_detail::BodyRecord* record_ = nullptr;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::ForceMode, "FORCE", "ACCELERATION", "IMPULSE", "VELOCITY_CHANGE");
