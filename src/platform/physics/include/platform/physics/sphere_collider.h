#pragma once
// A sphere; a non-uniform scale uses its largest axis.

#include "platform/physics/collider.h"

namespace krimble {

class SphereCollider : public Collider {
    KRIMBLE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    ShapeDesc Shape(const Vector3& lossyScale) const override;
    void Describe(Reflect& r) override;
};

}  // namespace krimble
