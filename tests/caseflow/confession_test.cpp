// A confession step by step, and a whole interrogation played with pauses up to the full
// laugh meter, reading every hint the suspect gives away.

#include "case_fixture.h"
#include "platform/render/particle_system.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/text.h"

#include <array>

namespace krimble::test {
namespace {

// The texts differ, so a hint shown twice or out of order cannot pass unnoticed.
const std::array<std::string, 3> kHints{"First digit: 4", "Second digit: 7", "Third digit: 2"};

class ConfessionTest : public CaseTest {
protected:
    void SetUp() override {
        // The base SetUp resets the class-wide fields, so the hints must be set after it, and
        // before StartInterrogation loads the scene that uses them.
        CaseTest::SetUp();
        GameConst::currentIpuclari = kHints;
        StartInterrogation();
    }
    static std::string TextOf(Transform* hint) { return hint->gameObject->GetComponentInChildren<Text>(true)->text; }
    Transform* Bubble() { return At("/Canvas/Game/Bubble")->transform(); }
};

// Follows one confession along its timeline, with times counted from the completed stage: bubble
// by 1.02 s, flying hint by 1.52 s, filed and counted by 1.96 s, work allowed again by 2.06 s,
// camera back by 2.56 s.
TEST_F(ConfessionTest, TheSuspectSpeaksTheHintWhichFliesToTheCounter) {
    // Work adds 0.001 per step, so the meter passes the first mark at 0.3 after a step or two.
    km->sliderDeger = 0.299f;
    Press();
    StepUntil([&] { return km->sliderAsamaIndex == 1; });
    // The finger's work ends and the camera closes in.
    EXPECT_TRUE(km->touchOff);
    EXPECT_FALSE(km->isTorture);
    EXPECT_FALSE(km->plusEffect->emission.enabled);
    EXPECT_TRUE(km->asamaSuccessParticle->isPlaying());
    EXPECT_TRUE(km->typingParticle->isPlaying());
    EXPECT_EQ(Log::Captured().back().text, "1");
    EXPECT_FALSE(Bubble()->gameObject->activeSelf());

    Advance(1.02);
    EXPECT_FALSE(km->typingParticle->isPlaying());
    EXPECT_TRUE(Bubble()->gameObject->activeSelf());
    EXPECT_EQ(TextOf(Bubble()), kHints[0]);
    for (SceneTween* t : Bubble()->GetChild(2)->gameObject->GetComponents<SceneTween>()) EXPECT_TRUE(t->isPlaying());

    Advance(0.5);
    ASSERT_EQ(km->ipucuTempList.size(), 1u);
    Transform* hint = km->ipucuTempList[0];
    // The hint in flight is an object of its own, not the bubble, which is hidden and stays
    // available for the next confession.
    EXPECT_NE(hint, Bubble());
    EXPECT_EQ(hint->parent(), km->panels.game->transform());
    EXPECT_EQ(TextOf(hint), kHints[0]);
    EXPECT_FALSE(Bubble()->gameObject->activeSelf());
    EXPECT_TRUE(km->touchOff);

    Advance(0.44);
    // Filed under the hints panel and counted.
    EXPECT_EQ(hint->parent(), km->tipsPanel->GetChild(0));
    EXPECT_NEAR(hint->localScale().x, 0.7f, 1e-5f);
    EXPECT_EQ(km->ipucuSayacIndex, 1);
    EXPECT_EQ(At("/Canvas/Game/Hints/Counter/Badge/Back/Count")->GetComponent<Text>()->text, "1");
    // Counting the hint does not yet give control back; that takes until the next check.
    EXPECT_TRUE(km->touchOff);

    Advance(0.1);
    EXPECT_FALSE(km->touchOff);
    EXPECT_TRUE(km->isGameStarted);
    Advance(0.5);
    ExpectPose(km->mainMenuCamera->transform(), km->cameraItirafPos);
}

TEST_F(ConfessionTest, PressesAreIgnoredWhileTheSuspectSpeaks) {
    km->sliderDeger = 0.299f;
    Press();
    StepUntil([&] { return km->touchOff; });
    Press();
    // Had the press counted, twenty steps of work would have raised the meter from 0.42 to about
    // 0.44.
    Step(20);
    EXPECT_FALSE(down());
    EXPECT_FLOAT_EQ(km->sliderDeger, 0.42f);
}

TEST_F(ConfessionTest, TheHintsPanelOpensAndClosesOnItsControl) {
    EXPECT_FALSE(km->tipsPanel->gameObject->activeSelf());
    km->IpucuPanelAc();
    EXPECT_TRUE(km->tipsPanel->gameObject->activeSelf());
    // The same call opens and closes the panel, depending on its current state.
    km->IpucuPanelAc();
    EXPECT_FALSE(km->tipsPanel->gameObject->activeSelf());
}

// The player works until the restraint meter nears 1, rests until it is back at 0, and
// presses again after every confession.
TEST_F(ConfessionTest, ACaseGivesAwayEveryHintOnTheWayToTheFullMeter) {
    std::vector<std::string> spoken;
    // StepUntil evaluates its condition before each step, so the lambda can also act as the
    // player: it notes what is said, then decides whether to press or release.
    const double took = StepUntil(
        [&] {
            // The bubble stays up for many frames; comparing with the last entry records each hint
            // once.
            if (Bubble()->gameObject->activeSelf() && (spoken.empty() || spoken.back() != TextOf(Bubble())))
                spoken.push_back(TextOf(Bubble()));
            // Releasing at 0.9 leaves a margin below 1, as the restraint meter gains 0.01 per
            // step. It then falls by 0.04 per step, so the rest from 0.9 lasts about 0.45 s.
            if (down() && km->tortureDeger >= 0.9f) Release();
            else if (!down() && !km->touchOff && km->tortureDeger <= 0.f && km->sliderAsamaIndex < 3) Press();
            return km->ipucuSayacIndex == 3;
        },
        60);
    EXPECT_LT(took, 60);
    EXPECT_FALSE(km->fail);
    EXPECT_EQ(km->sliderAsamaIndex, 3);
    EXPECT_FLOAT_EQ(km->sliderDeger, 1.f);
    EXPECT_EQ(spoken, std::vector<std::string>(kHints.begin(), kHints.end()));
    ASSERT_EQ(km->ipucuTempList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(TextOf(km->ipucuTempList[i]), kHints[i]);
    EXPECT_EQ(At("/Canvas/Game/Hints/Counter/Badge/Back/Count")->GetComponent<Text>()->text, "3");
    const std::vector<std::string> completions = {"early complete", "late complete"};
    std::vector<std::string> seen;
    // The journal also holds the probes' start lines, so only the completions are kept.
    for (const std::string& line : CaseJournal())
        if (line.ends_with(" complete")) seen.push_back(line);
    EXPECT_EQ(seen, completions) << "raised once, to every subscriber in order";
}

}  // namespace
}  // namespace krimble::test
