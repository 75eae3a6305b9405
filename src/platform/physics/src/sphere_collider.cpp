/*
 * Gives a sphere collider's shape, sized by the largest scale component, so uneven scale never
 * makes an ellipsoid.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/component_registry.h"

#include <algorithm>

namespace krimble {

void SphereCollider::Describe(Reflect& r) {
    Collider::Describe(r);
    r.Field("radius", radius);
}

ShapeDesc SphereCollider::Shape(const Vector3& s) const {
    const Vector3 a = glm::abs(s);
    ShapeDesc d;
    d.type = ShapeDesc::Type::SPHERE;
    // Radius -0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    d.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
    return d;
}

}  // namespace krimble
