/*
 * Enters a joint into the physics world on enable, takes it out on disable, and reads back the
 * rotation between its two frames. The record that the world hands out links the two sides:
 * without a constraint in it, the joint counts as outside the world.
 */
#include "platform/physics/configurable_joint.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_state.h"

namespace krimble {

void JointDrive::Describe(Reflect& r) {
    r.Field("positionSpring", positionSpring);
    r.Field("positionDamper", positionDamper);
    r.Field("maximumForce", maximumForce);
    r.Field("maximumSpeed", maximumSpeed);
}

void JointLimits::Describe(Reflect& r) {
    r.Field("enabled", enabled);
    r.Field("low", low);
    r.Field("high", high);
}

void ConfigurableJoint::Describe(Reflect& r) {
    r.Field("connectedBody", connectedBody);
    r.Field("anchor", anchor);
    r.Field("targetRotation", targetRotation);
    r.Field("drive", drive);
    r.Field("angularLimits", angularLimits);
    r.Field("enableCollision", enableCollision);
}

void ConfigurableJoint::OnEnable() {
    if (!GetComponent<Rigidbody>())
        Log::Error("ConfigurableJoint {}: the object has no Rigidbody; the joint does nothing", gameObject()->Path());
    gameObject()->engine().Module<PhysicsWorld>().AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    if (auto* w = gameObject()->engine().FindModule<PhysicsWorld>()) w->RemoveJoint(*this);
}

// AddJoint makes the record but no constraint, so an enabled joint can still be outside the world.
bool ConfigurableJoint::inWorld() const { return record_ && record_->constraint; }

Quaternion ConfigurableJoint::currentRotation() const {
    if (!inWorld()) return kIdentity;
    btGeneric6DofSpring2Constraint& c = *record_->constraint;
    // Bullet caches these transforms, so they are recomputed from the bodies' present poses before
    // being read.
    c.calculateTransforms();
    // The rotation of frame B as seen from frame A: 30 and 75 degrees about the same axis give 45.
    const btQuaternion rel = c.getCalculatedTransformA().getRotation().inverse() * c.getCalculatedTransformB().getRotation();
    return glm::normalize(physics_detail::FromBt(rel));
}

}  // namespace krimble
