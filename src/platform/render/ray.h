#pragma once
// A half-line in world space, as cast from a camera through a screen point.

#include "platform/core/math.h"

namespace krimble {

struct Ray {
    Vector3 origin{0, 0, 0};
    /// Unit length when made by a camera.
    Vector3 direction{0, 0, 1};

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace krimble
