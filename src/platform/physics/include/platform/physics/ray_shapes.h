#pragma once
// Internal to the physics module: exact ray tests against the collider shapes, in the shape's
// own frame (centred, its axes). Bullet's ray tests for convex shapes are iterative (GJK casts)
// and either stop short of the surface or cost a great deal; boxes, spheres and capsules have
// closed forms.

#include "platform/physics/collider.h"

#include <LinearMath/btTransform.h>

namespace krimble::physics_detail {

struct RayShapeHit {
    float fraction = 0;  ///< along from..to, in [0, 1]
    btVector3 normal;    ///< unit, in the frame the ray was given in
};

/// The first entry of the segment from..to (in the shape's frame) into the shape. A segment
/// that starts inside the shape does not hit it.
bool RayShape(const ShapeDesc& shape, const btVector3& from, const btVector3& to, RayShapeHit& hit);

/// The same with the shape posed by `pose` in the world; the normal is in the world.
bool RayShapeAt(const ShapeDesc& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                RayShapeHit& hit);

}  // namespace krimble::physics_detail
