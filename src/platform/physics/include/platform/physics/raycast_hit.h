#pragma once
// What a ray cast found.

#include "platform/core/math.h"

namespace krimble {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// World point where the ray meets the collider's surface.
    Vector3 point{0, 0, 0};
    /// Unit surface normal there, world space.
    Vector3 normal{0, 0, 0};
    /// From the ray's origin to point.
    float distance = 0;
    Collider* collider = nullptr;
    /// The body the collider is part of; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The collider's object (for a part of a compound body, that part's object).
    GameObject* gameObject = nullptr;
    /// The body's transform when there is a body, else the collider's.
    Transform* transform = nullptr;
};

}  // namespace krimble
