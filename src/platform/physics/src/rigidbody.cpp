/*
 * Ties a body component to its Bullet body and lets callers read its motion, push it and put it to
 * sleep. Calls that touch velocity or apply force go through Settle first, so that Bullet works
 * with the component's present settings. Outside the world there is no record: velocities read as
 * zero, forces are dropped, and the pose comes from the transform.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace krimble {

using physics_detail::FromBt;
using physics_detail::ToBt;

void Rigidbody::Describe(Reflect& r) {
    r.Field("mass", mass);
    r.Field("drag", drag);
    r.Field("angularDrag", angularDrag);
    r.Field("useGravity", useGravity);
    r.Field("isKinematic", isKinematic);
    r.Field("constraints", constraints);
    r.Method("SetKinematic", &Rigidbody::SetKinematic);
    r.Method("WakeUp", &Rigidbody::WakeUp);
    r.Method("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::OnEnable() { gameObject()->engine().Module<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (auto* w = gameObject()->engine().FindModule<PhysicsWorld>()) w->RemoveBody(*this);
}

// Gets pending settings to the Bullet body and tells whether there is a body to use. The record is
// tested again afterwards because settling may run a full sync.
bool Rigidbody::Settle() const {
    if (!record_) return false;
    gameObject()->engine().Module<PhysicsWorld>().SettleBody(const_cast<Rigidbody&>(*this));
    return record_ != nullptr;
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    // Applies the change now instead of at the next sync; outside the world only the field is set.
    Settle();
}

Vector3 Rigidbody::velocity() const { return Settle() ? FromBt(record_->body->getLinearVelocity()) : Vector3(0); }

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Settle()) return;
    // Bullet's setter ignores the axis factors, so they are multiplied in: factors (1, 0, 1) turn
    // (2, 5, 3) into (2, 0, 3).
    record_->body->setLinearVelocity(ToBt(v) * record_->body->getLinearFactor());
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // yet.
    record_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return Settle() ? FromBt(record_->body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Settle()) return;
    record_->body->setAngularVelocity(ToBt(w) * record_->body->getAngularFactor());
    record_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Settle() || isKinematic) return;
    btRigidBody& b = *record_->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::FORCE: b.applyCentralForce(f); break;
        // Bullet divides by the mass when it integrates, so mass 2 and acceleration 3 need a force
        // of 6. The mass used is the one last applied to the body.
        case ForceMode::ACCELERATION: b.applyCentralForce(f * record_->applied.mass); break;
        case ForceMode::IMPULSE: b.applyCentralImpulse(f); break;
        case ForceMode::VELOCITY_CHANGE: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!Settle() || isKinematic) return;
    btRigidBody& b = *record_->body;
    // Bullet wants the lever arm from the centre of mass, not a point in the world.
    const btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    const float m = record_->applied.mass;
    btVector3 f = ToBt(force);
    // Modes that disregard mass become a force or impulse: with mass 2, a velocity change of 3
    // needs an impulse of 6.
    if (mode == ForceMode::ACCELERATION || mode == ForceMode::VELOCITY_CHANGE) f *= m;
    if (mode == ForceMode::FORCE || mode == ForceMode::ACCELERATION) b.applyForce(f, rel);
    else b.applyImpulse(f, rel);
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Settle() || isKinematic) return;
    btRigidBody& b = *record_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::FORCE: b.applyTorque(t); break;
        // Torque is inertia times angular acceleration; Bullet keeps the inverse world tensor, so
        // it is inverted back.
        case ForceMode::ACCELERATION: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::IMPULSE: b.applyTorqueImpulse(t); break;
        case ForceMode::VELOCITY_CHANGE: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate(true);
}

// Only the target is stored; neither the transform nor the Bullet body moves in this call.
void Rigidbody::MovePosition(const Vector3& p) { movePosition_ = p; }
void Rigidbody::MoveRotation(const Quaternion& q) { moveRotation_ = glm::normalize(q); }

Vector3 Rigidbody::position() const {
    // Reads the pose without settling, so asking for a position never starts a sync.
    if (!record_ || record_->fresh) return transform()->position();
    return record_->position;
}

Quaternion Rigidbody::rotation() const {
    if (!record_ || record_->fresh) return transform()->rotation();
    return record_->rotation;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!Settle()) return transform()->position();
    return FromBt(record_->body->getCenterOfMassPosition());
}

// Does not settle either; a body outside the world counts as awake.
bool Rigidbody::IsSleeping() const { return record_ && !record_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (Settle()) record_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!Settle() || isKinematic) return;
    btRigidBody& b = *record_->body;
    // The velocities are cleared first, or the body would resume its old motion on waking.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

}  // namespace krimble
