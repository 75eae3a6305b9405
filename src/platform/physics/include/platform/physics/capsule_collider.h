#pragma once
// A capsule along one local axis. The radius scales with the larger of the two other axes'
// scales, the height with the scale of its own axis.

#include "platform/core/enum_names.h"
#include "platform/physics/collider.h"

namespace krimble {

enum class CapsuleDirection { X_AXIS, Y_AXIS, Z_AXIS };

class CapsuleCollider : public Collider {
    KRIMBLE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    /// Whole length along the axis, caps included; less than 2 radius gives a sphere.
    float height = 2.f;
    /// Scene files may write the member name or 0, 1, 2.
    CapsuleDirection direction = CapsuleDirection::Y_AXIS;

    ShapeDesc Shape(const Vector3& lossyScale) const override;
    void Describe(Reflect& r) override;
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::CapsuleDirection, "X_AXIS", "Y_AXIS", "Z_AXIS");
