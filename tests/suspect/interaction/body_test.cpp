// The body's aims, its step (restraints, sway, faces, joints) and the physics that answers it.

#include "interaction_fixture.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture_2d.h"
#include "suspect/rotation_easing.h"

#include <algorithm>

namespace krimble::test {
namespace {

using Body = InteractionTest;
using Zone = Controller::CONTROL_MOD;

TEST_F(Body, EveryMechanicSetsItsOwnReaction) {
    Load();
    struct Case {
        MEKANIK m;
        bool laughs, wet, crying, iceCream;
    };
    for (const Case& c : {Case{MEKANIK::GIDIKLAMA, true, false, false, false}, Case{MEKANIK::SULAMA, false, true, true, false},
                          Case{MEKANIK::KOKU, false, true, true, false}, Case{MEKANIK::DONDURMA, false, false, false, true}}) {
        body->OnTouchUp();
        touch->mekanik = c.m;
        body->OnTouch(Zone::KAFA_SAG_ALT);
        EXPECT_EQ(body->isLaughs, c.laughs);
        EXPECT_EQ(body->sulaniyor, c.wet);
        EXPECT_EQ(body->isBoyama, c.crying);
        EXPECT_EQ(body->dondurmalaniyor, c.iceCream);
    }
}

// The bands are the suspect's own: x is measured from its centre line (the room stands at
// world x = 20), y from the floor.
TEST_F(Body, TheHeadFollowsTheIceCreamByItsBand) {
    Load();
    touch->mekanik = MEKANIK::DONDURMA;
    Transform* ice = touch->dondurmaObject;
    const float centre = body->CentreX();
    ASSERT_NEAR(centre, 20.f, 0.05f);
    struct Case {
        Vector3 at;  // x from the centre line
        Vector3 head;
        float bodyX;
    };
    for (const Case& c : {Case{{-1.5f, 2, 0}, {0, -50, -40}, 20}, Case{{1.5f, 0.5f, 0}, {0, 50, 10}, -20},
                          Case{{-1, 1.78f, 0}, {0, 0, 0}, 0}, Case{{1, 2.28f, 0}, {20, 0, 0}, 0},
                          Case{{0, 1.28f, -1}, {-20, 0, 0}, 0}, Case{{1.2f, 1.28f, -1}, {0, 50, 25.6f}, -20}}) {
        ice->SetPosition(c.at + Vector3(centre, 0, 0));
        body->bodyYRot = 9;
        body->OnTouch(Zone::KAFA_SOL_UST);
        EXPECT_TRUE(Near(HeadAim(body), c.head)) << "ice cream at x " << c.at.x;
        EXPECT_FLOAT_EQ(body->bodyXRot, c.bodyX);
        EXPECT_FLOAT_EQ(body->bodyYRot, 0.f);
    }
    // The ice cream ignores the zone, the empty one included.
    body->OnTouch(Zone::NULL_);
    EXPECT_TRUE(body->dondurmalaniyor);
    EXPECT_TRUE(Near(HeadAim(body), {0, 50, 25.6f}));
}

TEST_F(Body, TheEmptyZoneStraightensAndCalms) {
    Load();
    touch->mekanik = MEKANIK::KOKU;
    body->OnTouch(Zone::GOVDE_SOL_UST);
    body->OnTouch(Zone::NULL_);
    EXPECT_TRUE(Near(HeadAim(body), {0, 0, 0}));
    EXPECT_FLOAT_EQ(body->bodyXRot, 0.f);
    EXPECT_FALSE(body->sulaniyor || body->isBoyama || body->isLaughs || body->dondurmalaniyor);
}

TEST_F(Body, ABoundCallWithANumberOutsideTheZonesAimsNowhere) {
    Load();
    body->OnTouch(Zone::KAFA_SOL_UST);
    body->OnTouch(static_cast<Zone>(17));
    EXPECT_TRUE(Near(HeadAim(body), {-55, 15, 0}));
}

// The points move by the meter times the scene's reach (a meter a unit by default).
TEST_F(Body, RestraintsStrainWithTheMeterFromTheirRestPlaces) {
    EXPECT_EQ(RagdollManager().restraintReach, 1.f);
    Load();
    km->fail = true;  // the case flow stops copying its meter in
    for (const float reach : {1.f, body->restraintReach}) {
        body->restraintReach = reach;
        body->kilitValue = 0.5f;
        Step();
        const float d = 0.5f * reach;
        const Vector3 l = body->kilitSolEl->position(), r = body->kilitSagEl->position();
        EXPECT_NEAR(l.x, body->kilitSolElposX + d, 1e-5f);
        EXPECT_NEAR(r.x, body->kilitSagElposX - d, 1e-5f);
        EXPECT_NEAR(body->kilitSagAyak->position().y, body->kilitSagAyakposY + d, 1e-5f);
        EXPECT_NEAR(body->kilitSolAyak->position().y, body->kilitSolAyakposY + d, 1e-5f);
    }
    EXPECT_NEAR(body->kilitSolElposX, 20.3f, 1e-5f) << "rest taken before the first frame";
}

TEST_F(Body, NothingMovesBeforeTheCaseStarts) {
    Load();
    km->isGameStarted = false;
    km->fail = true;
    body->kilitValue = 0.5f;
    body->isLaughs = true;
    const Quaternion spine = body->mSpinJ->targetRotation;
    Step(5);
    EXPECT_NEAR(body->kilitSolEl->position().x, body->kilitSolElposX, 1e-6f);
    EXPECT_FLOAT_EQ(body->bodyZRot, 0.f);
    EXPECT_EQ(body->mSpinJ->targetRotation, spine);
}

// 700 degrees a second is 14 a step: past the amplitude the sway turns one step later.
TEST_F(Body, TheLaughSwaysBetweenItsLimits) {
    Load();
    body->isLaughs = true;
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Step();
        seen.push_back(body->bodyZRot);
    }
    const std::vector<float> expected{-14, -14, 0, 14, 14, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "step " << i;
    EXPECT_EQ(Face(body), body->spriteIsLaughs);
}

TEST_F(Body, AfterAReleaseOnlyTheTicklingToolsLetTheSwayGo) {
    for (int i = 1; i < 7; ++i) GameConst::SetUnlocked(i, 1);
    Load();
    touch->SetSilah(4);
    PressZone(Zone::KAFA_SAG_UST);
    Step(4);
    Release();
    Step(2);
    const float sway = body->bodyZRot;
    EXPECT_NE(sway, 0.f);
    Step(5);
    EXPECT_FLOAT_EQ(body->bodyZRot, sway) << "the sock leaves the spine tilted";
    EXPECT_EQ(Face(body), body->spriteIsNormal);

    touch->SetSilah(0);
    body->bodyZRot = 9;
    Step();
    EXPECT_FLOAT_EQ(body->bodyZRot, 0.f) << "a calm suspect sits straight with the finger in hand";
}

TEST_F(Body, WhileAConfessionPlaysTheFaceIsLeftAlone) {
    Load();
    body->SetTexture("yukari");
    km->touchOff = true;
    body->isLaughs = true;
    Step(2);
    EXPECT_EQ(Face(body), body->spriteYukariBakan);
    EXPECT_NE(body->bodyZRot, 0.f) << "the body still sways";
    touch->mekanik = MEKANIK::SULAMA;
    body->sulaniyor = true;
    Step(3);
    EXPECT_EQ(Face(body), body->spriteYukariBakan);
}

TEST_F(Body, FacesFollowTheMechanic) {
    Load();
    touch->mekanik = MEKANIK::DONDURMA;
    body->dondurmalaniyor = true;
    Step();
    EXPECT_EQ(Face(body), body->spriteIsDondurma);
    EXPECT_NEAR(body->bodyZRot, -1.f, 1e-5f) << "the ice cream sways 50 degrees a second";
    body->isBoyama = true;
    Step();
    EXPECT_EQ(Face(body), body->spriteIsAgliyor);
}

// The joints ease 5 × dt of the way per step; the head receives each smoothed value a step late.
TEST_F(Body, JointsEaseTowardsTheirAimsAndTheHeadLagsOneStep) {
    Load();
    body->OnTouchUp();
    body->isLaughs = false;
    body->headXrot = 15;
    body->bodyXRot = body->bodyYRot = 10;
    const Quaternion spine0 = body->mSpinJ->targetRotation;
    Step();
    const Quaternion h1 = body->mHeadJRotation;
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, kIdentity), 1e-3f) << "last step's rotation: level";
    EXPECT_LT(DegreesApart(h1, Nlerp(kIdentity, Euler(15, 0, 0), 0.1f)), 1e-3f);
    EXPECT_LT(DegreesApart(body->mSpinJ->targetRotation, Nlerp(spine0, Euler(10, 10, 0), 0.1f)), 1e-3f);
    Step();
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, h1), 1e-3f);
}

// An aim past a joint's reach stops at it, angle by angle, on either side: the reaction's
// deepest bows and turns (the head 55 down, the spine 30 forward and turned) would otherwise
// drive the body through its limits and bury the face. Angles within the reach are kept.
TEST_F(Body, AimsPastAJointsReachStopAtIt) {
    Load();
    const JointLimits spine = body->mSpinJ->angularLimits, neck = body->mHeadJ->angularLimits;
    ASSERT_TRUE(spine.enabled && neck.enabled);
    ASSERT_LT(neck.high.x, 55.f) << "the scene's neck reaches every aim: nothing to bound";
    struct Case {
        Vector3 head;
        float body;  // the spine's aim, about x and y alike
        Vector3 headWant, bodyWant;
    } cases[] = {
            {{-55, -15, 0}, -30, {neck.low.x, -15, 0}, {spine.low.x, spine.low.y, 0}},
            {{55, 40, -50}, 30, {neck.high.x, neck.high.y, neck.low.z}, {spine.high.x, spine.high.y, 0}},
            {{5, -5, 5}, 3, {5, -5, 5}, {3, 3, 0}},
    };
    for (const Case& c : cases) {
        body->OnTouchUp();
        body->isLaughs = false;
        body->headXrot = c.head.x, body->headYrot = c.head.y, body->headZrot = c.head.z;
        body->bodyXRot = body->bodyYRot = c.body;
        Step(400);
        EXPECT_LT(DegreesApart(body->mHeadJRotation, Euler(c.headWant)), 0.05f) << "head aim " << c.head.x;
        EXPECT_LT(DegreesApart(body->mSpinJ->targetRotation, Euler(c.bodyWant)), 0.05f) << "spine aim " << c.body;
    }
}

// Each joint of the rig holds its two bodies at its anchor: the point of the connected body that
// sat on the anchor at rest stays there. So no part drifts off the body, with the restraints
// fully strained, while it laughs, and once it has broken free and runs.
class RigJoints {
public:
    explicit RigJoints(const std::vector<Rigidbody*>& parts) : parts_(parts) {
        for (Rigidbody* part : parts) {
            if (!part->gameObject()->activeInHierarchy()) continue;
            for (ConfigurableJoint* j : part->gameObject()->GetComponents<ConfigurableJoint>()) {
                if (!j->connectedBody) continue;
                const Vector3 anchor = j->transform()->TransformPoint(j->anchor);
                joints_.push_back({j, j->connectedBody->transform()->InverseTransformPoint(anchor)});
            }
        }
    }
    /// The largest distance between a joint's anchor and its connected body's point, and where;
    /// `ownOnly` leaves out the joints to the chair's cuffs.
    float WorstGap(std::string& where, bool ownOnly = false) const {
        float worst = 0;
        for (const auto& [j, onOther] : joints_) {
            if (ownOnly && std::find(parts_.begin(), parts_.end(), j->connectedBody) == parts_.end()) continue;
            const float gap = glm::length(j->transform()->TransformPoint(j->anchor) -
                                          j->connectedBody->transform()->TransformPoint(onOther));
            if (gap > worst) {
                worst = gap;
                where = j->gameObject()->Path() + " to " + j->connectedBody->gameObject()->Path();
            }
        }
        return worst;
    }
    std::size_t size() const { return joints_.size(); }

private:
    std::vector<Rigidbody*> parts_;
    std::vector<std::pair<ConfigurableJoint*, Vector3>> joints_;
};

TEST_F(Body, TheRigHoldsTogetherStrainedLaughingAndBrokenFree) {
    Load();
    RigJoints joints(body->allJoints);
    ASSERT_GE(joints.size(), 14u) << "spine, neck, four limbs of two parts, four restraints";
    const int layer = body->allJoints.front()->gameObject()->layer;
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(layer, layer)) << "the rig's bodies never push each other apart";
    std::string where;
    km->fail = true;  // the meter stays where the test puts it
    body->kilitValue = 1.f;
    touch->mekanik = MEKANIK::GIDIKLAMA;
    body->OnTouch(Zone::GOVDE_SOL_UST);
    for (int i = 0; i < 10; ++i) {
        Advance(0.3);
        EXPECT_LT(joints.WorstGap(where), 0.02f) << where << " at " << i;
    }
    for (Rigidbody* part : body->allJoints) {
        if (!part->gameObject()->activeInHierarchy()) continue;
        EXPECT_LT(glm::length(part->velocity()), 5.f) << part->gameObject()->Path();
    }
    // The hands pull at the cuffs; the cuffs are where the strain put them.
    const Vector3 cuff = body->kilitSolEl->position();
    EXPECT_NEAR(cuff.x, body->kilitSolElposX + body->restraintReach, 1e-4f);
    EXPECT_LT(body->restraintReach, 0.2f) << "a full meter pulls the hands, it does not tear the arms off";

    // Breaking free leaves the cuffs behind, and only them.
    body->StartSequence(body->OnFail());
    for (int i = 0; i < 8; ++i) {
        Advance(0.3);
        EXPECT_LT(joints.WorstGap(where, true), 0.02f) << where << " while breaking free, at " << i;
    }
    EXPECT_GT(glm::length(At("/Interrogation/Suspects/Hips")->transform()->position() - Vector3(20, 0.58f, 0.02f)), 0.5f)
        << "the suspect has run off, all of it";
}

}  // namespace
}  // namespace krimble::test
