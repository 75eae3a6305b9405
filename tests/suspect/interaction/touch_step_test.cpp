// The touch step through the real touch surface and the real zones: what a press on a zone
// feeds, what a release ends, the idle hint, the tools following the hit point.

#include "interaction_fixture.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "suspect/game_manager.h"

namespace krimble::test {
namespace {

using TouchStep = InteractionTest;
using Zone = Controller::CONTROL_MOD;

// What one tool should do on one zone: head holds the expected head angles in degrees, and body
// the single angle expected in both bodyXRot and bodyYRot.
struct ZoneAim {
    int tool;
    Zone zone;
    Vector3 head;
    float body;
};

// The zone table as a press with each kind of tool sees it.
TEST_F(TouchStep, APressOnAZoneFeedsBothMetersAndAimsTheHead) {
    for (int i = 1; i < 7; ++i) GameConst::SetUnlocked(i, 1);
    Load();
    // The reaction depends on tool and zone together. On the upper head zones tools 0 and 1 tip
    // the head by -55 with the body still, while 3 and 4 tip it by 55 and turn the body by 30
    // either way. On the body zones tool 3 sides with tool 1 instead: -35 and a body turn, where 4
    // and 5 give 35, a sideways tilt of 30 and no body turn.
    const ZoneAim cases[] = {
        {0, Zone::KAFA_SAG_UST, {-55, -15, 0}, 0},  {4, Zone::KAFA_SAG_UST, {55, -15, 0}, 30},
        {3, Zone::KAFA_SOL_UST, {55, 15, 0}, -30},  {1, Zone::KAFA_SOL_UST, {-55, 15, 0}, 0},
        {2, Zone::KAFA_SAG_ALT, {25, -10, 10}, 0},  {0, Zone::KAFA_SOL_ALT, {25, 10, -10}, 0},
        {3, Zone::GOVDE_SAG_UST, {-35, 0, 0}, 30},  {4, Zone::GOVDE_SAG_UST, {35, 0, 30}, 0},
        {5, Zone::GOVDE_SOL_UST, {35, 0, -30}, 0},  {1, Zone::GOVDE_SOL_UST, {-35, 0, 0}, -30},
    };
    for (const ZoneAim& c : cases) {
        touch->SetSilah(c.tool);
        km->tortureDeger = 0;  // keep well away from a break-free
        // The laugh meter is not reset between cases, so each case compares with its own starting
        // value. The restraint meter was just zeroed and can be compared with 0.
        const float laugh = km->sliderDeger;
        PressZone(c.zone);
        Step(10);
        EXPECT_TRUE(Near(HeadAim(body), c.head)) << "tool " << c.tool << " zone " << static_cast<int>(c.zone);
        EXPECT_FLOAT_EQ(body->bodyXRot, c.body);
        EXPECT_FLOAT_EQ(body->bodyYRot, c.body);
        EXPECT_TRUE(km->isTorture);
        EXPECT_GT(km->sliderDeger, laugh);
        EXPECT_GT(km->tortureDeger, 0.f);
        Release();
        // Lets the release be taken before the next case changes the tool and presses again.
        Step();
    }
}

TEST_F(TouchStep, TheHeadJointTurnsTheRealHeadTowardsTheAim) {
    Load();
    PressZone(Zone::KAFA_SAG_ALT);
    Advance(1.0);
    // Zeroed halfway through the two-second hold, so that the restraint meter does not build up to
    // a break-free while the head is still turning.
    km->tortureDeger = 0;
    Advance(1.0);
    // The zone aims the head 25 about x; the neck's reach stops it at 20.
    const Quaternion aim = Euler(20, -10, 10);
    // Only x is limited, from 25 to 20; y and z keep the zone's -10 and 10. The joint's target
    // must be within 1 degree, while the simulated head is allowed 4.
    EXPECT_LT(DegreesApart(body->mHeadJ->targetRotation, aim), 1.f);
    EXPECT_LT(DegreesApart(body->mHeadJ->currentRotation(), aim), 4.f) << "the simulated head follows its joint";
}

TEST_F(TouchStep, AReleaseEndsTheWork) {
    Load();
    PressZone(Zone::KAFA_SOL_UST);
    Step(10);
    // The hand must be seen out first, or the later check that it is put away would prove nothing.
    ASSERT_TRUE(Active("/Interrogation/Tools/Hand"));
    Release();
    Step(2);  // the release is taken after the frame's physics step; the next one puts the tool away
    EXPECT_FALSE(touch->onTouch);
    EXPECT_FALSE(km->isTorture);
    EXPECT_TRUE(Near(HeadAim(body), {0, 0, 0}));
    EXPECT_FALSE(body->isLaughs);
    // A release clears isTorture but sets ontorture, so the two flags must not be read as one.
    EXPECT_TRUE(body->ontorture);
    EXPECT_FALSE(Active("/Interrogation/Tools/Hand")) << "the tool is put away";
    // Read after the release has been taken, so the drop over the next five steps is relaxation
    // alone.
    const float strain = km->tortureDeger;
    Step(5);
    EXPECT_LT(km->tortureDeger, strain) << "the restraint meter relaxes";
}

TEST_F(TouchStep, AReleaseBeforeTheCaseStartsIsIgnored) {
    GameConst::firstGame = 1;  // a returning player, at the main menu
    Load();
    ASSERT_FALSE(km->isGameStarted);
    PressZone(Zone::KAFA_SOL_UST);
    Step(3);
    // The press is accepted even at the main menu. Only the release depends on the case having
    // started, so onTouch stays true afterwards.
    ASSERT_TRUE(touch->onTouch);
    body->ontorture = false;  // only a release's OnTouchUp sets it
    Release();
    Step(2);
    EXPECT_TRUE(touch->onTouch);
    EXPECT_FALSE(body->ontorture) << "OnTouchUp was not called";
}

TEST_F(TouchStep, APressIsIgnoredWhileAConfessionHoldsTouch) {
    Load();
    km->touchOff = true;
    PressZone(Zone::KAFA_SOL_UST);
    Step(3);
    EXPECT_FALSE(touch->onTouch);
}

TEST_F(TouchStep, IdleTimeAddsUpAcrossShortTouches) {
    Load();
    // 1.5 s and 0.4 s make 1.9 s and show no hint; another 0.2 s makes about 2.1 s and does. The
    // short touch between them pauses the count without clearing it.
    Advance(1.5);
    PressZone(Zone::GOVDE_SOL_UST);
    Step(5);
    Release();
    Advance(0.4);
    EXPECT_FALSE(Active("/CaseCanvas/Game/IdleHint"));
    Advance(0.2);
    EXPECT_TRUE(Active("/CaseCanvas/Game/IdleHint")) << "1.5 s and 0.6 s of idle time";
    // Unlike the earlier short press, this one comes while the hint is up, and it both hides the
    // hint and sets the timer back to zero.
    PressZone(Zone::GOVDE_SOL_UST);
    Step(2);
    EXPECT_FALSE(Active("/CaseCanvas/Game/IdleHint"));
    EXPECT_FLOAT_EQ(touch->tutorialTimer, 0.f);
}

TEST_F(TouchStep, AHitOnAnUnmarkedObjectShowsTheToolAndNothingElse) {
    Load();
    // An untagged plate on the zones' layer, just in front of a zone.
    GameObject* plate = GameObject::Create("Plate");
    // Layer 8 lets the touch hit the plate; without the "Controller" tag the hit does not count as
    // a zone.
    plate->layer = 8;
    const Vector3 onZone = HitOn(Zone::KAFA_SAG_UST);
    // Moved 0.05 from the zone's hit point towards the camera, so that the same press meets the
    // plate before the zone.
    plate->transform()->SetPosition(onZone + glm::normalize(Camera::main()->transform()->position() - onZone) * 0.05f);
    plate->AddComponent<BoxCollider>()->size = {0.05f, 0.05f, 0.01f};
    Transform* hand = At("/Interrogation/Tools/Hand")->transform();
    const Vector3 before = hand->position();
    PressZone(Zone::KAFA_SAG_UST);
    Step(5);
    EXPECT_TRUE(hand->gameObject->activeSelf());
    EXPECT_TRUE(Near(hand->position(), before, 1e-6f)) << "not moved";
    EXPECT_FALSE(km->isTorture);
    // The laugh meter stands at 0.122, not zero, before any work is done.
    EXPECT_FLOAT_EQ(km->sliderDeger, 0.122f);
    EXPECT_TRUE(Near(HeadAim(body), {0, 0, 0}));
}

TEST_F(TouchStep, NothingHappensOnceTheCodeIsCompleteOrTheMeterIsFull) {
    Load();
    GameManager::instance->sifreTamam = true;
    // Compared again at the very end, so it covers both halves: neither a complete code nor a full
    // meter may let idle time count.
    const float idle = touch->tutorialTimer;
    PressZone(Zone::KAFA_SOL_UST);
    Advance(0.5);
    EXPECT_FALSE(Active("/Interrogation/Tools/Hand"));
    EXPECT_FALSE(km->isTorture);
    Release();
    // Longer than the roughly two seconds of idle time that normally bring up the hint.
    Advance(3);
    EXPECT_FALSE(Active("/CaseCanvas/Game/IdleHint"));

    // Cleared again so that the second half shows the full meter stopping touch by itself, through
    // bitti.
    GameManager::instance->sifreTamam = false;
    km->onCompleteKrimble();
    EXPECT_TRUE(touch->bitti);
    PressZone(Zone::KAFA_SOL_UST);
    Advance(0.5);
    EXPECT_FALSE(Active("/Interrogation/Tools/Hand"));
    EXPECT_FALSE(km->isTorture);
    Release();
    Advance(1);
    EXPECT_FLOAT_EQ(touch->tutorialTimer, idle) << "no idle time counted either";
}

TEST_F(TouchStep, TheTutorialWorksTheZoneUnderItsHandMarker) {
    Load();
    km->tutorial = true;
    const Vector2 marker = PointOf(Zone::KAFA_SOL_ALT);
    At("/Tutorial/Hand")->transform()->SetPosition({marker.x, marker.y, 0});
    // The finger goes to a different zone from the marker. With the bare hand the finger's zone
    // would aim the head at {-55, -15, 0}; the marker's gives {25, 10, -10}.
    PressZone(Zone::KAFA_SAG_UST);
    Step(5);
    EXPECT_TRUE(Near(HeadAim(body), {25, 10, -10})) << "the marker's zone, not the finger's";
    EXPECT_FALSE(Active("/Interrogation/Tools/Hand")) << "no bare hand during the tutorial";
    EXPECT_FALSE(km->plusEffect->emission.enabled);
}

// The room stands away from the world origin: sides are the suspect's own.
TEST_F(TouchStep, TheFingerAndFeatherAreMirroredOnTheSuspectsRightHandSide) {
    GameConst::SetUnlocked(1, 1);
    Load();
    const float centre = body->CentreX();
    // With the centre near x 20, a plate 0.5 to the negative side is still at about 19.5. A tool
    // that took its side from the sign of world x would fail here.
    ASSERT_NEAR(centre, 20.f, 0.05f);
    // A marked plate at each place, seen straight on by the main camera.
    Transform* cam = Camera::main()->transform();
    cam->SetRotation(kIdentity);
    // A plate needs all three to work as a zone: layer 8, the "Controller" tag and a Controller
    // component.
    auto plate = [](float x) {
        GameObject* p = GameObject::Create("Plate");
        p->layer = 8;
        p->tag = "Controller";
        p->transform()->SetPosition({x, 1.3f, -0.5f});
        p->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.02f};
        p->AddComponent<Controller>()->controlMod = Controller::CONTROL_MOD::GOVDE_SAG_UST;
    };
    plate(centre + 0.05f);
    plate(centre - 0.5f);
    plate(centre + 0.5f);
    struct Case {
        int tool;
        const char* object;
        float x;  // from the suspect's centre line
        float scaleX;
    };
    // Offsets of 0.05 and 0.5 keep the scale at 1, and -0.5 flips x to -1. Each mirrored case is
    // followed by an unmirrored one with the same tool, so the scale must also be set back.
    for (const Case& c : {Case{0, "/Interrogation/Tools/Hand", 0.05f, 1.f}, Case{0, "/Interrogation/Tools/Hand", -0.5f, -1.f},
                          Case{0, "/Interrogation/Tools/Hand", 0.5f, 1.f}, Case{1, "/Interrogation/Tools/Feather", -0.5f, -1.f},
                          Case{1, "/Interrogation/Tools/Feather", 0.05f, 1.f}}) {
        touch->SetSilah(c.tool);
        km->tortureDeger = 0;
        // The camera moves to each plate while the press point stays fixed, so the hit lands at
        // the camera's own x.
        cam->SetPosition({centre + c.x, 1.3f, -2.f});
        PressAt({540, 960});
        Step(3);
        const Transform* t = At(c.object)->transform();
        EXPECT_NEAR(t->position().x, centre + c.x, 1e-4f) << c.object;
        EXPECT_EQ(t->localScale(), Vector3(c.scaleX, 1, 1)) << c.object << " at x " << c.x;
        Release();
        Step();
    }
}

TEST_F(TouchStep, TheJetKeepsTheNozzlePointItHadWhenItCameOn) {
    GameConst::SetUnlocked(3, 1);
    Load();
    touch->SetSilah(3);
    Transform* nozzle = At("/Interrogation/Tools/WaterJet/Nozzle")->transform();
    const Vector3 start = nozzle->position();
    PressZone(Zone::KAFA_SOL_UST);
    Step(3);
    // Point 0 of the line is the nozzle end and point 1 the hit on the zone.
    LineRenderer* jet = touch->lineRenderer;
    ASSERT_TRUE(jet->gameObject()->activeSelf());
    EXPECT_TRUE(Near(jet->GetPosition(0), start));
    const Vector3 hit = jet->GetPosition(1);
    EXPECT_TRUE(Near(hit, HitOn(Zone::KAFA_SOL_UST))) << "the jet ends on the zone";

    // Moved while the press is still held: the jet must keep its old start point.
    nozzle->SetPosition(start + Vector3(0.1f, 0, 0));
    Step(3);
    EXPECT_TRUE(Near(jet->GetPosition(0), start)) << "taken when shown, not every step";
    // The spray has turned to the hit point.
    const Vector3 towards = glm::normalize(hit - touch->suParticleTransform->position());
    EXPECT_GT(glm::dot(touch->suParticleTransform->forward(), towards), 0.99f);

    Release();
    // The jet has to go off first; only when the next press shows it again does it pick up the
    // moved nozzle.
    Step(2);
    EXPECT_FALSE(jet->gameObject()->activeSelf());
    PressZone(Zone::KAFA_SOL_UST);
    Step(2);
    EXPECT_TRUE(Near(jet->GetPosition(0), start + Vector3(0.1f, 0, 0)));
}

// The hover distance is a unit unless the scene brings the tools closer (this one does).
TEST_F(TouchStep, SmellingToolsGlideToTheirHoverDistanceInFrontOfTheZone) {
    EXPECT_EQ(TouchManager().hoverDistance, 1.f);
    GameConst::SetUnlocked(4, 1);
    Load();
    touch->SetSilah(4);
    Transform* sock = touch->kokuObject;
    sock->SetPosition({20, 1.3f, -3.f});  // far enough that one step cannot reach
    Step();
    PressZone(Zone::GOVDE_SAG_UST);
    Step(2);  // the press is taken, then one step moves the body
    const Vector3 first = sock->position();
    // Ten more steps allow up to 4 further units, enough for the sock to come to rest.
    Step(10);
    const Vector3 rest = sock->position();
    // One 0.02 s step at 20 units a second covers 0.4 units.
    EXPECT_NEAR(glm::length(first - Vector3(20, 1.3f, -3.f)), 20.f * 0.02f, 1e-3f) << "at most 20 units a second";
    EXPECT_LT(touch->hoverDistance, 0.5f);
    // The offset is along z alone, so the sock rests at the same x and y as the hit point.
    EXPECT_TRUE(Near(rest, HitOn(Zone::GOVDE_SAG_UST) - Vector3(0, 0, touch->hoverDistance)))
        << "in front of the zone's face, towards the camera";
}

TEST_F(TouchStep, TheIceCreamTurnsToTheHeadJoint) {
    GameConst::SetUnlocked(6, 1);
    Load();
    touch->SetSilah(6);
    PressZone(Zone::KAFA_SOL_ALT);
    Advance(0.5);
    Transform* ice = touch->dondurmaObject;
    const Vector3 towards = glm::normalize(body->mHeadJ->transform()->position() - ice->position());
    // The ice cream faces the head joint, not the hit point as the water spray does. A dot product
    // of 0.999 allows under 3 degrees of error.
    EXPECT_GT(glm::dot(ice->forward(), towards), 0.999f);
    EXPECT_TRUE(body->dondurmalaniyor);
}

}  // namespace
}  // namespace krimble::test
