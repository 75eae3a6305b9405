#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/world_state.h"

#include <algorithm>

namespace krimble::physics_detail {
namespace {

constexpr int kFirstAngularAxis = 3;

}  // namespace

void WorldState::SyncJoints(std::uint64_t structureVersion) {
    for (auto& jp : joints) {
        JointRecord& j = *jp;
        ConfigurableJoint& joint = *j.joint;
        // The lookups stand while no body or collider joined or left, the hierarchy is the same
        // and the joint names the same connected body.
        if (j.foundMembership != membership || j.foundStructure != structureVersion ||
            j.foundFor != joint.connectedBody) {
            Rigidbody* found = joint.GetComponent<Rigidbody>();
            j.foundA = found && found->inWorld() ? found : nullptr;
            // The connected body is taken only while it is one of this world's bodies: a pointer
            // to a destroyed one is never followed.
            j.foundB = nullptr;
            j.foundRecordB = nullptr;
            if (joint.connectedBody) {
                auto it = std::find_if(bodies.begin(), bodies.end(),
                                       [&](const auto& r) { return r->rigidbody == joint.connectedBody; });
                if (it != bodies.end()) {
                    j.foundB = joint.connectedBody;
                    j.foundRecordB = it->get();
                }
            }
            j.foundFor = joint.connectedBody;
            j.foundMembership = membership;
            j.foundStructure = structureVersion;
        }
        Rigidbody* a = j.foundA;
        Rigidbody* b = j.foundB;
        BodyRecord* rb = j.foundRecordB;
        if (a && a == b) {
            if (j.a != a) Log::Error("ConfigurableJoint {}: connectedBody is its own body", joint.gameObject()->Path());
            j.a = a;
            j.b = b;
            continue;
        }
        BodyRecord* ra = a ? a->record_ : nullptr;
        const bool bodiesChanged = a != j.a || b != j.b;
        if (j.constraint && (bodiesChanged || ra->version != j.versionA || (rb && rb->version != j.versionB) ||
                             joint.enableCollision != j.appliedCollision))
            DropConstraint(j);
        if (bodiesChanged) j.restTaken = false;
        j.a = a;
        j.b = b;
        if (!j.constraint && ra && (!joint.connectedBody || rb)) MakeConstraint(j);
        if (j.constraint) {
            ApplyLimits(j);
            ApplyDrive(j);
        }
    }
}

void WorldState::MakeConstraint(JointRecord& j) {
    BodyRecord& ra = *j.a->record_;
    BodyRecord* rb = j.b ? j.b->record_ : nullptr;
    const ConfigurableJoint& joint = *j.joint;
    if (!j.restTaken) {
        const btTransform pivotA = ToBt(ra.position, ra.rotation);
        const btTransform jointWorld(ToBt(ra.rotation), ToBt(joint.transform()->TransformPoint(joint.anchor)));
        j.frameA = pivotA.inverse() * jointWorld;
        j.frameB = rb ? ToBt(rb->position, rb->rotation).inverse() * jointWorld : jointWorld;
        j.restTaken = true;
    }
    const btTransform inA = ra.principal.inverse() * j.frameA;
    if (rb) {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*ra.body, *rb->body, inA,
                                                                        rb->principal.inverse() * j.frameB);
    } else {
        // Held to the world: Bullet's A is the fixed body (at the origin), so frameB is the rest
        // frame in the world and this body is Bullet's B — the body the target rotation turns.
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(btTypedConstraint::getFixedBody(), *ra.body,
                                                                        j.frameB, inA);
    }
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    j.appliedLimits = JointLimits{};
    j.appliedLimits.enabled = !joint.angularLimits.enabled;  // so that ApplyLimits sets them now
    ApplyLimits(j);
    world.addConstraint(&c, !joint.enableCollision);
    j.versionA = ra.version;
    j.versionB = rb ? rb->version : 0;
    j.appliedCollision = joint.enableCollision;
    j.appliedTarget = Quaternion(0, 0, 0, 0);
}

void WorldState::ApplyLimits(JointRecord& j) {
    const JointLimits& l = j.joint->angularLimits;
    if (l == j.appliedLimits) return;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    if (l.enabled) {
        // The constraint measures its angles with the opposite sign to the target's (see the
        // drive below, which steers to the target's angles): the range turns round with them.
        c.setAngularLowerLimit(ToBt(-l.high * mathf::kDeg2Rad));
        c.setAngularUpperLimit(ToBt(-l.low * mathf::kDeg2Rad));
    } else {
        // A lower limit above the upper one leaves the axis free.
        c.setAngularLowerLimit(btVector3(1, 1, 1));
        c.setAngularUpperLimit(btVector3(-1, -1, -1));
    }
    j.appliedLimits = l;
    if (j.a && j.a->record_) j.a->record_->body->activate(true);
    if (j.b && j.b->record_) j.b->record_->body->activate(true);
}

void WorldState::ApplyDrive(JointRecord& j) {
    const ConfigurableJoint& joint = *j.joint;
    if (joint.targetRotation == j.appliedTarget && joint.drive == j.appliedDrive) return;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    // The constraint measures the relative rotation as Euler angles of its own kind; converting
    // the target with Bullet's own conversion makes the drive settle exactly on it.
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(glm::normalize(joint.targetRotation))), angles);
    const JointDrive& d = joint.drive;
    const bool spring = d.positionSpring > 0;
    const bool servo = !spring && d.maximumForce > 0;
    for (int i = 0; i < 3; ++i) {
        const int axis = kFirstAngularAxis + i;
        c.enableSpring(axis, spring);
        c.enableMotor(axis, servo);
        if (spring) {
            c.setStiffness(axis, d.positionSpring);
            c.setDamping(axis, d.positionDamper);
            c.setEquilibriumPoint(axis, angles[i]);
        } else if (servo) {
            c.setServo(axis, true);
            c.setTargetVelocity(axis, std::max(0.f, d.maximumSpeed) * mathf::kDeg2Rad);
            c.setMaxMotorForce(axis, d.maximumForce);
            c.setServoTarget(axis, angles[i]);
        }
    }
    j.appliedTarget = joint.targetRotation;
    j.appliedDrive = d;
    j.a->record_->body->activate(true);
    if (j.b) j.b->record_->body->activate(true);
}

}  // namespace krimble::physics_detail
