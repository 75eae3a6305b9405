// Laughing moments: the laugh value and the shaking handcuffs, the escape past 0.7 and the
// suspect giving in on a full exhaustion meter.

#include "front_desk_fixture.h"

namespace krimble::test {
namespace {

using LaughingTest = FrontDeskTest;

TEST_F(LaughingTest, CountsLaughingTimeAndMarksTheSpell) {
    gm->laughsEndONCE = true;
    gm->OnLaughs();
    // One call counts as one frame of laughing, 0.02 s. This is the time OnLaughsEnd later weighs
    // against the give-away interval.
    EXPECT_FLOAT_EQ(gm->sifreTimer, static_cast<float>(kFrame));
    EXPECT_TRUE(gm->laughsONCE);
    EXPECT_FALSE(gm->laughsEndONCE);
    // With the meter empty the number is left out altogether: the caption is "/100", not "0/100".
    EXPECT_EQ(gm->sliderText->text, "/100");
}

TEST_F(LaughingTest, HandcuffsShakeOnlyWhileTheLaughValueIsFromPointTwoToBelowPointSeven) {
    // One call raises the laugh value by 0.25 per second, here 0.005. The shaking is judged after
    // that step: 0.195 reaches 0.2 and shakes, while 0.695 reaches 0.7 and stops. The escape is
    // judged before it, so starting at exactly 0.7 still ends at 0.705 without one.
    const float step = 0.25f * static_cast<float>(kFrame);
    struct Case {
        float before;
        bool shaking;
    };
    // Every case starts from shaking handcuffs, so a missing rewind shows.
    for (const Case c : {Case{0.1f, false}, Case{0.2f - step, true}, Case{0.5f, true}, Case{0.7f - step, false},
                         Case{0.7f, false}}) {
        SCOPED_TRACE(c.before);
        for (SceneTween* t : cuffTweens) t->Play();
        gm->gidiklamaDegeri = c.before;
        gm->OnLaughs();
        EXPECT_FLOAT_EQ(gm->gidiklamaDegeri, c.before + step);
        EXPECT_EQ(Shaking(), c.shaking);
        EXPECT_EQ(Still(), !c.shaking);
        EXPECT_FALSE(gm->kacti);
    }
}

TEST_F(LaughingTest, PastPointSevenTheSuspectEscapesOnce) {
    gm->gidiklamaDegeri = 0.71f;
    gm->OnLaughs();
    EXPECT_TRUE(gm->kacti);
    // The call that triggers the escape does not raise the value any further.
    EXPECT_FLOAT_EQ(gm->gidiklamaDegeri, 0.71f);
    EXPECT_FALSE(gm->gamePanel->activeSelf());
    EXPECT_FALSE(feather->activeSelf());
    EXPECT_FALSE(gm->kelepceParent->gameObject->activeSelf());
    EXPECT_TRUE(gm->kelepceParcalar->gameObject->activeSelf());
    for (Rigidbody* b : ropeBodies) EXPECT_FALSE(b->isKinematic);

    // Hidden by hand so that a second escape would give itself away by showing the broken
    // handcuffs again.
    gm->kelepceParcalar->gameObject->SetActive(false);
    gm->OnLaughs();  // no second escape
    // 0.96 s and then 0.06 s more bracket the one-second delay of the game-over panel. The camera
    // gets another half second to arrive.
    Advance(0.96);
    EXPECT_FALSE(gm->PanelGameOver->activeSelf());
    EXPECT_FALSE(gm->kelepceParcalar->gameObject->activeSelf());
    Advance(0.06);
    EXPECT_TRUE(gm->PanelGameOver->activeSelf());
    Advance(0.5);
    ExpectNear(camera->transform()->position(), {20, 2.2f, -3});
    // Multiplying by the inverse leaves only the rotation between the two poses, whose angle must
    // be close to zero.
    EXPECT_LT(glm::angle(camera->transform()->rotation() * glm::inverse(Euler(20, 0, 0))), 1e-3f);
}

TEST_F(LaughingTest, AFullExhaustionMeterMustExceedPointNineNineToEndTheInterrogation) {
    // The limit itself does not count: at 0.99 nothing ends, at 0.995 the interrogation is over
    // within the same call.
    gm->sliderYorulma->fillAmount = 0.99f;
    gm->OnLaughs();
    EXPECT_FALSE(gm->sifreTamam);
    EXPECT_EQ(Face(), nullptr);
    EXPECT_TRUE(gm->gamePanel->activeSelf());

    gm->sliderYorulma->fillAmount = 0.995f;
    gm->OnLaughs();
    EXPECT_TRUE(gm->sifreTamam);
    EXPECT_EQ(Face(), &normalFace);
    EXPECT_EQ(gm->sliderText->text, "100/100");
    EXPECT_FALSE(gm->gamePanel->activeSelf());
    EXPECT_FALSE(feather->activeSelf());
    EXPECT_FALSE(gm->confetti->isPlaying());
    // The end is staggered: confetti about 0.2 s after the call, the panel within the following
    // two seconds.
    Advance(0.22);
    EXPECT_TRUE(gm->confetti->isPlaying());
    EXPECT_FALSE(gm->PanelComplete->activeSelf());
    Advance(2.0);
    EXPECT_TRUE(gm->PanelComplete->activeSelf());
    EXPECT_TRUE(captionBox->activeSelf());
    // The meter pulsed and ended at 1.4.
    EXPECT_NEAR(gm->sliderYorulma->transform()->localScale().x, 1.4f, 1e-4f);

    gm->OnLaughs();  // ends only once
    // Another ending would have written "100/100" again; the caption going back to its ordinary
    // form shows that the call took the normal path.
    EXPECT_EQ(gm->sliderText->text, "/100");
}

TEST_F(LaughingTest, CodeCompleteStopsTouchPulsesTheCodeAndCallsThePolice) {
    // Starts the sequence directly instead of giving away four characters first.
    gm->StartSequence(gm->SifreTamam());
    EXPECT_TRUE(gm->sifreTamam);
    EXPECT_EQ(Face(), &normalFace);
    EXPECT_FALSE(feather->activeSelf());
    Advance(0.3);
    EXPECT_NEAR(codeBox->transform()->localScale().x, 1.5f, 1e-4f);
    // By now 1.66 s have passed and the police are still hidden; at 1.72 s they must be there.
    Advance(1.36);
    EXPECT_FALSE(gm->police->gameObject()->activeSelf());
    Advance(0.06);
    EXPECT_TRUE(gm->police->gameObject()->activeSelf());
}

TEST_F(LaughingTest, OnLaughsOnceOnlySetsTheSpell) {
    gm->OnLaughsONCE();
    EXPECT_TRUE(gm->laughsONCE);
    gm->OnLaughsONCE();
    EXPECT_TRUE(gm->laughsONCE);
    // Unlike OnLaughs, this call counts no laughing time, so it brings no give-away closer.
    EXPECT_EQ(gm->sifreTimer, 0.f);
}

}  // namespace
}  // namespace krimble::test
