/*
 * Turns a collider's size and scale into half extents; a mirrored scale counts as positive: size 2
 * at scale -3 gives 3.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/component_registry.h"

namespace krimble {

void BoxCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("size", size);
}

ShapeDesc BoxCollider::Shape(const Vector3& s) const {
    ShapeDesc d;
    d.type = ShapeDesc::Type::BOX;
    d.halfExtents = glm::abs(size * s) * 0.5f;
    return d;
}

}  // namespace krimble
