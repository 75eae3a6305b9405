/*
 * Holds what the collider shapes share: the volume of a shape description, the search for the body
 * a collider belongs to, and the entry into and exit from the physics world on enable and disable.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace krimble {

float ShapeDesc::Volume() const {
    constexpr float kPi = mathf::kPi;
    switch (type) {
        case Type::BOX: return 8.f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Type::SPHERE: return 4.f / 3.f * kPi * radius * radius * radius;
        case Type::CAPSULE: {
            // The height counts both caps: radius 1 and height 5 leave a straight part of 3. A
            // height below the diameter gives the volume of a sphere.
            const float straight = std::max(0.f, height - 2.f * radius);
            return kPi * radius * radius * (straight + 4.f / 3.f * radius);
        }
    }
    return 0;
}

void Collider::Describe(Reflect& r) {
    r.Field("isTrigger", isTrigger);
    r.Field("center", center);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object, so the nearest body in the world wins.
    for (const Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject->components()) {
            if (c.get() == this) continue;  // most colliders are their object's only component
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->IsDestroyed() && rb->inWorld()) return rb;
        }
    return nullptr;
}

void Collider::OnEnable() { gameObject()->engine().Module<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (!inWorld_) return;  // also when the whole world was emptied before its objects went
    if (auto* w = gameObject()->engine().FindModule<PhysicsWorld>()) w->RemoveCollider(*this);
}

}  // namespace krimble
