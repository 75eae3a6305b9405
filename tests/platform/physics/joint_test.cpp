// The drive joint: reaching a target rotation, its sign convention, spring and servo drives,
// joining to the world, and losing a body.

#include "physics_fixture.h"

namespace krimble::test {
namespace {

class Joints : public PhysicsScene {
protected:
    // A kinematic hips box with a dynamic spine box standing on it, joined at the spine's base.
    void BuildSpine(const Quaternion& hipsRotation = kIdentity) {
        Build([&](Engine& e) {
            GameObject* h = Box(e, "Hips", {0, 1, 0}, {0.4f, 0.2f, 0.3f});
            h->transform()->SetRotation(hipsRotation);
            hips = Body(h, true);
            GameObject* s = Box(e, "Spine", h->transform()->TransformPoint({0, 0.45f, 0}), {0.3f, 0.6f, 0.2f});
            s->transform()->SetRotation(hipsRotation);
            spine = Body(s);
            joint = h->AddComponent<ConfigurableJoint>();
            joint->connectedBody = spine;
            joint->anchor = {0, 0.15f, 0};
            joint->drive.maximumForce = 200;
            joint->drive.maximumSpeed = 180;
        });
    }
    // The spine's rotation relative to the hips, away from rest.
    Quaternion Relative() const {
        return glm::inverse(hips->transform()->rotation()) * spine->transform()->rotation();
    }

    Rigidbody* hips = nullptr;
    Rigidbody* spine = nullptr;
    ConfigurableJoint* joint = nullptr;
};

TEST_F(Joints, ServoReachesTargetRotations) {
    BuildSpine(Euler(0, 30, 0));
    const Vector3 targets[] = {{0, 0, 30}, {0, 0, -30}, {25, 0, 0}, {0, 40, 0}, {20, 30, 10}, {0, 0, 0}};
    for (const Vector3& e : targets) {
        joint->targetRotation = Euler(e);
        Simulate(2.0);
        EXPECT_LT(DegreesApart(Relative(), Euler(e)), 0.5f) << e.x << " " << e.y << " " << e.z;
        EXPECT_LT(DegreesApart(joint->currentRotation(), Euler(e)), 0.5f);
    }
}

TEST_F(Joints, PositiveZTargetTurnsTheConnectedBodyFromXTowardsY) {
    BuildSpine();
    joint->targetRotation = Euler(0, 0, 30);
    Simulate(2.0);
    const Vector3 x = Relative() * Vector3(1, 0, 0);
    EXPECT_TRUE(Near(x, {std::cos(30 * mathf::kDeg2Rad), std::sin(30 * mathf::kDeg2Rad), 0}, 0.01f));
    // The spine leans to -x: its top is left of the hips.
    EXPECT_LT(spine->transform()->TransformPoint({0, 0.3f, 0}).x, -0.1f);
}

TEST_F(Joints, AnchorStaysJoinedWhileDriven) {
    BuildSpine();
    joint->targetRotation = Euler(30, 0, 20);
    Simulate(1.0);
    const Vector3 onHips = hips->transform()->TransformPoint({0, 0.15f, 0});
    const Vector3 onSpine = spine->transform()->TransformPoint({0, -0.3f, 0});
    EXPECT_TRUE(Near(onHips, onSpine, 0.005f));
}

TEST_F(Joints, SpringDriveSettlesNearTheTarget) {
    BuildSpine();
    spine->useGravity = false;
    joint->drive = JointDrive{};
    joint->drive.positionSpring = 50;
    joint->drive.positionDamper = 5;
    joint->targetRotation = Euler(0, 0, -25);
    Simulate(3.0);
    EXPECT_LT(DegreesApart(Relative(), Euler(0, 0, -25)), 1.f);
}

TEST_F(Joints, NoDriveLeavesTheRotationFree) {
    BuildSpine();
    joint->drive = JointDrive{};
    Step();
    spine->SetAngularVelocity({0, 0, 0.5f});  // nudge it off balance
    Simulate(2.0);
    EXPECT_GT(DegreesApart(Relative(), kIdentity), 30.f) << "the spine topples about its anchor";
}

TEST_F(Joints, WithoutConnectedBodyTheBodyTurnsAboutItsRestFrameInTheWorld) {
    Rigidbody* head = nullptr;
    ConfigurableJoint* neck = nullptr;
    Build([&](Engine& e) {
        GameObject* h = Box(e, "Head", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
        head = Body(h);
        neck = h->AddComponent<ConfigurableJoint>();
        neck->anchor = {0, -0.15f, 0};
        neck->drive.maximumForce = 100;
    });
    neck->targetRotation = Euler(0, 0, 30);
    Simulate(2.0);
    EXPECT_LT(DegreesApart(head->transform()->rotation(), Euler(0, 0, 30)), 0.5f);
    EXPECT_TRUE(Near(head->transform()->TransformPoint({0, -0.15f, 0}), {0, 1.85f, 0}, 0.005f));
}

// Limits are the drive's own angles: a target inside is reached, one outside stops at the edge,
// on each axis by its own range, and a joint without a drive stays inside them too.
TEST_F(Joints, AngularLimitsHoldTheConnectedBodyInsideTheirRange) {
    BuildSpine();
    joint->angularLimits = {true, {-20, -25, -10}, {30, 35, 15}};
    struct Case {
        Vector3 target, settles;
    };
    for (const Case& c : {Case{{0, 0, 10}, {0, 0, 10}}, Case{{0, 0, 40}, {0, 0, 15}}, Case{{0, 0, -40}, {0, 0, -10}},
                          Case{{45, 0, 0}, {30, 0, 0}}, Case{{-45, 0, 0}, {-20, 0, 0}}, Case{{0, -60, 0}, {0, -25, 0}},
                          Case{{0, 60, 0}, {0, 35, 0}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        joint->targetRotation = Euler(c.target);
        Simulate(2.0);
        EXPECT_LT(DegreesApart(Relative(), Euler(c.settles)), 1.5f) << c.target.x << " " << c.target.y << " " << c.target.z;
    }
    // Limits switched off leave the axes free again.
    joint->angularLimits.enabled = false;
    joint->targetRotation = Euler(0, 0, 40);
    Simulate(2.0);
    EXPECT_LT(DegreesApart(Relative(), Euler(0, 0, 40)), 0.5f);

    joint->drive = JointDrive{};
    joint->angularLimits = {true, {-15, -15, -15}, {15, 15, 15}};
    joint->targetRotation = kIdentity;
    spine->SetAngularVelocity({0, 0, 2.f});
    Simulate(2.0);
    EXPECT_LT(DegreesApart(Relative(), kIdentity), 16.f) << "the free spine falls only as far as the limits";
    EXPECT_GT(DegreesApart(Relative(), kIdentity), 10.f) << "it does fall against them";
}

TEST_F(Joints, LosingTheConnectedBodyDropsTheConstraint) {
    BuildSpine();
    Step();
    EXPECT_TRUE(joint->inWorld());
    spine->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(joint->inWorld());
    spine->gameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(joint->inWorld());
    Destroy(spine->gameObject());
    Step(3);
    EXPECT_FALSE(joint->inWorld());
}

}  // namespace
}  // namespace krimble::test
