// The two meters over time, one 0.02 s physics step per frame: stage times counting only the
// steps with work, the break-free, the handcuffs' warning band, the fall after a release, the
// release mark of the second stage and the special mission's single stage.

#include "case_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "suspect/touch_manager.h"

#include <algorithm>

namespace krimble::test {
namespace {

// Every test begins with a running interrogation and no finger down.
class MeterTest : public CaseTest {
protected:
    void SetUp() override {
        CaseTest::SetUp();
        StartInterrogation();
    }
    /// Works (pressing again after each confession) until `done`; the seconds of work, that is
    /// of steps whose meter update saw a tool on a zone. With `relaxed` the restraint meter is
    /// held at 0 so that the laugh meter can be timed alone.
    template <class F>
    double WorkUntil(F&& done, bool relaxed, double limit = 30) {
        // Two counts are kept: steps includes the pauses of confessions and bounds the loop, while
        // work counts only the steps that feed the meters and gives the result.
        int work = 0, steps = 0;
        while (!done() && steps++ * kStep < limit) {
            // Reset before every step, because the restraint meter would otherwise break the
            // suspect free after about two seconds of work.
            if (relaxed) km->tortureDeger = 0.f;
            if (!down()) Press();
            // Read before stepping: the driver runs after the manager, so the flag left by the
            // previous frame is the one the coming meter update uses.
            if (km->isTorture) ++work;
            Step();
        }
        return work * kStep;
    }
    SceneTween* Cuff(const char* name) { return At(std::string("/Restraints/Cuffs/") + name)->GetComponent<SceneTween>(); }
    bool Shaking() { return Cuff("Left")->isPlaying() && Cuff("Right")->isPlaying(); }
    // The markers are children of the meter and are addressed by child index, so their order in
    // the scene matters.
    Transform* Marker(int i) { return At("/Canvas/Game/Meter")->transform()->GetChild(i); }
    float MarkerAlpha(int i) { return Marker(i)->gameObject->GetComponent<Image>()->color.a; }
    // The meters' bare-number lines are diagnostics, at debug level.
    static std::vector<std::string> DebugLines() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Captured())
            if (l.level == LogLevel::DEBUG) out.push_back(l.text);
        return out;
    }
    // Counts exact matches at debug level only, so the same text logged at another level is not
    // counted.
    int Lines(const std::string& text) {
        const auto& lines = Log::Captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::DEBUG && l.text == text;
        }));
    }
};

TEST_F(MeterTest, StagesCompleteAfterTheirWorkTimeAndJumpPastTheirMarkers) {
    struct Stage {
        int index;
        double seconds;  // of work since the previous stage
        float landsAt;
        int marker;
    };
    // 0.122 → above 0.3, 0.42 → above 0.587, 0.712 → above 0.879, at 0.05 per second of work.
    for (const Stage s : {Stage{1, 3.56, 0.42f, 2}, Stage{2, 3.34, 0.712f, 3}, Stage{3, 3.34, 1.f, 4}}) {
        SCOPED_TRACE(s.index);
        const double worked = WorkUntil([&] { return km->sliderAsamaIndex >= s.index; }, true);
        EXPECT_GE(worked, s.seconds - 1e-9);
        // The mark has to be exceeded, not just reached, and float sums may fall slightly short of
        // it, hence up to two extra steps.
        EXPECT_LE(worked, s.seconds + 2 * kStep + 1e-9);
        EXPECT_EQ(km->sliderAsamaIndex, s.index);
        EXPECT_FLOAT_EQ(km->sliderDeger, s.landsAt);
        EXPECT_TRUE(km->touchOff) << "the confession starts in the same step";
        Advance(0.6);
        EXPECT_FLOAT_EQ(km->sliderDeger, s.landsAt) << "no work reaches the meter during a confession";
        EXPECT_NEAR(MarkerAlpha(s.marker), 1.f, 1e-5f);
        EXPECT_NEAR(Marker(s.marker)->localScale().x, 2.f, 1e-4f);
        // Marker 4 is the last one, so there is no following marker to compare.
        if (s.marker < 4) {
            EXPECT_NEAR(MarkerAlpha(s.marker + 1), 0.25f, 0.01f);
        }
        // With the 0.6 s above this makes 2.1 s, by which time the confession is over and the next
        // round can press again.
        Advance(1.5);
        EXPECT_FALSE(km->touchOff);
    }
    EXPECT_EQ(CaseJournal().back(), "late complete");
    EXPECT_FALSE(km->fail) << "a normal case's completion leaves the meters running";
}

// The image is filled before the step's gain is added, so it trails the meter by one step. That
// gain is 0.02 / 20 = 0.001, a full meter in 20 s of work.
TEST_F(MeterTest, TheFillShowsThePreviousStepsValue) {
    Press();
    Step(10);
    const float before = km->sliderDeger;
    Step();
    EXPECT_FLOAT_EQ(At("/Canvas/Game/Meter/Fill")->GetComponent<Image>()->fillAmount, before);
    EXPECT_FLOAT_EQ(km->sliderDeger, before + 0.02f / 20.f);
}

// The restraint meter rises 0.5 per second, that is 0.01 per step, and reaches 1 after 100 steps.
// The failure needs more than 1 and shows at once in the scene, while the fail panel follows
// within a second.
TEST_F(MeterTest, ContinuousWorkBreaksTheSuspectFreeALittleAfterTwoSeconds) {
    const double worked = WorkUntil([&] { return km->fail; }, false);
    EXPECT_GT(worked, 2.0) << "the meter reaches 1 after 2 s; the break-free needs one more step with work";
    EXPECT_LE(worked, 2.0 + 2 * kStep + 1e-9);
    EXPECT_GT(km->tortureDeger, 1.f);

    // The break-free, at once.
    EXPECT_FALSE(Active("/Canvas/Game"));
    EXPECT_FALSE(Active("/Restraints/Cuffs"));
    EXPECT_TRUE(Active("/Restraints/Broken"));
    // Non-kinematic bodies are moved by the physics, so the ropes can now fall.
    for (Transform* rope : At("/Restraints/Ropes")->transform()->children())
        EXPECT_FALSE(rope->gameObject->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(Active("/Canvas/Fail"));

    // The finger stays down: the meters are frozen and the suspect breaks free only once.
    const float frozen = km->tortureDeger, laugh = km->sliderDeger;
    Advance(1.0);
    EXPECT_TRUE(Active("/Canvas/Fail"));
    Advance(2.0);
    EXPECT_FLOAT_EQ(km->tortureDeger, frozen);
    EXPECT_FLOAT_EQ(km->sliderDeger, laugh);
    const std::vector<std::string> fails = {"early fail", "late fail"};
    std::vector<std::string> seen;
    // Only the failure lines count; one from each probe, in subscription order, shows that the
    // callback was raised once.
    for (const std::string& line : CaseJournal())
        if (line.ends_with(" fail")) seen.push_back(line);
    EXPECT_EQ(seen, fails);
    ExpectPose(km->mainMenuCamera->transform(), km->cameraFailPos);
}

// Being above 1 is not yet a failure: the check that would fail the case comes with the next
// working step. Releasing first turns that step into a fall of 0.04, for instance from 1.01 to
// 0.97.
TEST_F(MeterTest, ReleasingJustAboveOneLetsTheMeterFallInstead) {
    WorkUntil([&] { return km->tortureDeger > 1.f; }, false);
    Release();
    Step();
    EXPECT_FALSE(km->fail);
    EXPECT_LT(km->tortureDeger, 1.f);
}

TEST_F(MeterTest, HandcuffsShakeFromPointEightSecondsOfWorkUntilTheRelease) {
    const double worked = WorkUntil([&] { return Shaking(); }, false);
    // The shaking starts at a restraint of 0.4, and 0.4 / 0.5 per second gives 0.8 s.
    EXPECT_GE(worked, 0.8 - 1e-9);
    EXPECT_LE(worked, 0.8 + kStep + 1e-9);
    EXPECT_GE(km->tortureDeger, 0.4f);
    // Told to play in every step, they run on undisturbed.
    const std::uint64_t playing = Cuff("Left")->tween().id();
    Step(5);
    EXPECT_TRUE(Shaking());
    // The same tween id means the tween was not restarted; a restart in every step would hold the
    // cuffs near their first frame.
    EXPECT_EQ(Cuff("Left")->tween().id(), playing);
    Release();
    EXPECT_FALSE(Cuff("Left")->isPlaying());
    EXPECT_FALSE(Cuff("Right")->isPlaying());
    // A w of 1 is the identity rotation, so the cuff was put back and not merely stopped halfway.
    EXPECT_NEAR(At("/Restraints/Cuffs/Left")->transform()->localRotation().w, 1.f, 1e-5f) << "rewound to rest";
}

TEST_F(MeterTest, AfterOneSecondOfWorkTheRestraintMeterFallsToZeroInAQuarterSecond) {
    // The tolerance absorbs the rounding of fifty float additions, which could otherwise cost
    // another step.
    WorkUntil([&] { return km->tortureDeger >= 0.5f - 1e-4f; }, false);
    EXPECT_NEAR(km->tortureDeger, 0.5f, 1e-4f);
    Release();
    const float laugh = km->sliderDeger;
    // The fall is 2 per second, four times the rise, so 0.5 is gone in 0.25 s.
    const double fell = StepUntil([&] { return km->tortureDeger <= 0.f; });
    EXPECT_NEAR(fell, 0.25, kStep + 1e-9);
    Step();
    // Compared exactly: the thirteenth step of 0.04 would take 0.5 to −0.02, so the meter has to
    // be clamped at 0.
    EXPECT_EQ(km->tortureDeger, 0.f);
    EXPECT_FLOAT_EQ(km->sliderDeger, laugh) << "the laugh meter never falls";
}

// A release accepts the second stage from a lower mark than work does, 0.58 against 0.587. So
// 0.583 completes it and 0.575 does not. The other two rows lie above their own stages' marks of
// 0.3 and 0.879 and still complete nothing.
TEST_F(MeterTest, ReleaseCompletesTheSecondStageAbovePointFiftyEight) {
    struct Case {
        int index;
        float meter;
        bool completes;
    };
    // Only the second stage is tested on a release, whatever the meter shows.
    for (const Case c : {Case{1, 0.583f, true}, Case{1, 0.575f, false}, Case{0, 0.35f, false}, Case{2, 0.9f, false}}) {
        SCOPED_TRACE(c.meter);
        km->sliderAsamaIndex = c.index;
        km->sliderDeger = c.meter;
        Release();
        EXPECT_EQ(km->sliderAsamaIndex, c.completes ? 2 : c.index);
        EXPECT_FLOAT_EQ(km->sliderDeger, c.completes ? 0.712f : c.meter);
        EXPECT_EQ(km->touchOff, c.completes);
        // Lets the confession of the completing row finish; otherwise its touchOff would still be
        // set when the next row is checked.
        Advance(2.1);
    }
}

// The same 0.583 that a release accepts needs more work here: 0.004 at 0.001 per step is four
// steps, or 0.08 s, and a fifth step if rounding leaves the meter at the mark.
TEST_F(MeterTest, WorkCompletesTheSecondStageOnlyAbovePointFiveEightSeven) {
    km->sliderAsamaIndex = 1;
    km->sliderDeger = 0.583f;
    const double worked = WorkUntil([&] { return km->sliderAsamaIndex == 2; }, true);
    EXPECT_GE(worked, 0.08 - 1e-9);
    EXPECT_LE(worked, 0.1 + 1e-9);
}

TEST_F(MeterTest, NoZoneStopsBothMetersFromTheNextStep) {
    Press();
    Step(30);
    EXPECT_TRUE(km->plusEffect->emission.enabled);
    EXPECT_TRUE(km->gulmeParticleEfekt->gameObject()->activeSelf()) << "the finger tickles";
    driver->zone = Controller::CONTROL_MOD::NULL_;
    // The driver reports the missing zone after this step's meter update, so the effects stop now
    // but the meters only from the next step. The values are therefore taken after this step.
    Step();
    EXPECT_FALSE(km->isTorture);
    EXPECT_FALSE(km->plusEffect->emission.enabled);
    EXPECT_FALSE(km->gulmeParticleEfekt->gameObject()->activeSelf());
    const float laugh = km->sliderDeger, strain = km->tortureDeger;
    Step();
    EXPECT_FLOAT_EQ(km->sliderDeger, laugh);
    // Without work the restraint meter falls by 2 × 0.02 = 0.04; thirty steps have raised it to
    // about 0.3, well clear of the clamp at 0.
    EXPECT_FLOAT_EQ(km->tortureDeger, strain - 2.f * 0.02f);
}

TEST_F(MeterTest, TheLaughEffectFollowsTheToolsMechanicAndTheTutorialKeepsTheTouchEffectOff) {
    // A touch component that is never awoken: only its mechanic is read.
    GameObject* hand = engine.CreateObject("Hand");
    // Deactivated before the component is added, so that Awake does not run.
    hand->SetActive(false);
    // Awake is what normally publishes the instance, so the test sets it by hand.
    TouchManager::instance = hand->AddComponent<TouchManager>();
    TouchManager::instance->mekanik = MEKANIK::SULAMA;
    // OnTorture is called directly, without the driver or a step, so the effects reflect this one
    // report.
    km->OnTorture(Controller::CONTROL_MOD::GOVDE_SOL_UST);
    EXPECT_TRUE(km->isTorture);
    EXPECT_FALSE(km->gulmeParticleEfekt->gameObject()->activeSelf());
    TouchManager::instance->mekanik = MEKANIK::GIDIKLAMA;
    km->OnTorture(Controller::CONTROL_MOD::GOVDE_SOL_UST);
    EXPECT_TRUE(km->gulmeParticleEfekt->gameObject()->activeSelf());

    km->TortureExit();
    EXPECT_FALSE(km->plusEffect->emission.enabled);
    EXPECT_FALSE(km->gulmeParticleEfekt->gameObject()->activeSelf());
    // TortureExit has just switched the touch effect off, and a report during the tutorial must
    // not switch it back on.
    km->tutorial = true;
    km->OnTorture(Controller::CONTROL_MOD::KAFA_SOL_ALT);
    EXPECT_FALSE(km->plusEffect->emission.enabled);
}

// The single mark is at 0.38, so the stage takes (0.38 − 0.122) / 0.05 = 5.16 s of work. It fills
// the meter to 1 and sets fail, which here freezes the meters although the case counts as
// complete.
TEST_F(MeterTest, ASpecialMissionHasOneStageAtPointThirtyEightAndThenFreezes) {
    km->isOzelGorev = true;
    // Drops the lines logged while starting, so the exact list compared below holds only this
    // stage's output.
    Log::ClearCapture();
    const double worked = WorkUntil([&] { return km->sliderAsamaIndex == 1; }, true);
    EXPECT_GE(worked, 5.16 - 1e-9);
    EXPECT_LE(worked, 5.16 + 2 * kStep + 1e-9);
    EXPECT_TRUE(km->fail);
    EXPECT_FLOAT_EQ(km->sliderDeger, 1.f);
    // The stage's own line, the confession's count, then the end of the work it forces.
    EXPECT_EQ(DebugLines(), (std::vector<std::string>{"222221111", "1", "1111111", "222221111"}));
    EXPECT_EQ(CaseJournal().back(), "late complete");
    EXPECT_EQ(km->dialogImage, km->koyunDialog);

    Advance(0.5);
    EXPECT_FALSE(km->typingParticle->isPlaying());
    Advance(0.52);
    EXPECT_TRUE(km->koyunDialog->gameObject->activeSelf());
    EXPECT_EQ(km->koyunDialog->GetChild(0)->gameObject->GetComponent<Text>()->text, "-");
    EXPECT_FALSE(km->typingParticle->isPlaying());
    Advance(1.0);

    const float strain = km->tortureDeger;
    // The condition never holds, so this presses and steps for the full second and shows that
    // neither meter moves once frozen.
    WorkUntil([] { return false; }, false, 1.0);
    EXPECT_FLOAT_EQ(km->sliderDeger, 1.f);
    EXPECT_FLOAT_EQ(km->tortureDeger, strain);
    EXPECT_EQ(km->sliderAsamaIndex, 1);

    // The end of the work, from whichever caller.
    Log::ClearCapture();
    // Called without a finger down: the exit runs and logs even on a finished case, and the stage
    // index must stay at 1.
    km->TortureExit();
    EXPECT_EQ(Lines("1111111"), 1);
    EXPECT_EQ(Lines("222221111"), 1) << "the release logs the meter above 0.58 but completes nothing";
    EXPECT_EQ(km->sliderAsamaIndex, 1);
}

}  // namespace
}  // namespace krimble::test
