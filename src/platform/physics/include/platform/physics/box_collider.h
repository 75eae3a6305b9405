#pragma once
// An oriented box in the object's local axes.

#include "platform/physics/collider.h"

namespace krimble {

class BoxCollider : public Collider {
    KRIMBLE_COMPONENT(BoxCollider)
public:
    /// Full size on each local axis, before the object's scale.
    Vector3 size{1, 1, 1};

    ShapeDesc Shape(const Vector3& lossyScale) const override;
    void Describe(Reflect& r) override;
};

}  // namespace krimble
