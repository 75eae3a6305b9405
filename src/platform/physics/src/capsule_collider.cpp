/*
 * Scales a capsule by its object: the height follows the scale along the capsule's axis, the
 * radius the larger of the other two.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/component_registry.h"

#include <algorithm>

namespace krimble {

void CapsuleCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("direction", direction);
}

ShapeDesc CapsuleCollider::Shape(const Vector3& s) const {
    const Vector3 a = glm::abs(s);
    const int axis = static_cast<int>(direction);
    const float along = a[axis];
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    ShapeDesc d;
    d.type = ShapeDesc::Type::CAPSULE;
    d.axis = axis;
    d.radius = std::abs(radius) * across;
    // The height includes both caps, so radius 1 with height 1 is raised to 2, a sphere.
    d.height = std::max(std::abs(height) * along, 2.f * d.radius);
    return d;
}

}  // namespace krimble
