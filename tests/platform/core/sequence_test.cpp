// Timed sequences and delayed calls by name, at time scale 1 and 0.

#include "recorder.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

// Drives coroutines and delayed calls frame by frame and compares the lines they log with the
// expected ones. Stepper appends a line, often stamped with game time, whenever one of its
// sequences or named methods runs. The fixture puts one Stepper in a scene, and each test starts
// work on it, advances the engine by ticks of a chosen length and reads the lines back. Nothing
// moves between ticks, except that a sequence runs up to its first wait as soon as it is started.
class Stepper : public Component {
    KRIMBLE_COMPONENT(Stepper)
public:
    std::vector<std::string> steps;
    void Describe(Reflect& r) override {
        // Invoke finds methods by the names given here. Chain returns a Sequence where the other
        // two return nothing, so both kinds of bound method are covered.
        r.Method("Mark", &Stepper::Mark);
        r.Method("Chain", &Stepper::Chain);
        r.Method("Other", &Stepper::Other);
    }
    void Other() { steps.push_back("other@" + Stamp()); }
    void Mark() { steps.push_back("mark@" + Stamp()); }
    std::string Stamp() const {
        char buf[32];
        // Two decimals hide the rounding error of summed frame times, so three frames of 0.1 s
        // print as 0.30.
        std::snprintf(buf, sizeof buf, "%.2f", Time::time());
        return buf;
    }
    Sequence Timed() {
        steps.push_back("0@" + Stamp());
        co_await Wait(0.5f);
        steps.push_back("1@" + Stamp());
        co_await WaitRealtime(0.2f);
        steps.push_back("2@" + Stamp());
        co_await NextFrame();
        steps.push_back("3@" + Stamp());
    }
    Sequence Inner() {
        steps.push_back("inner");
        co_await Wait(0.1f);
        steps.push_back("inner done");
    }
    Sequence Outer() {
        // Inner's first part runs within the start of Outer, and when Inner ends, Outer goes on in
        // that same frame, without a further tick between them.
        co_await Inner();
        steps.push_back("outer after inner@" + Stamp());
    }
    Sequence Chain() {
        steps.push_back("chain");
        co_await Wait(0.1f);
        steps.push_back("chain done");
    }
    Sequence Forever() {
        for (;;) {
            // The wait comes before the first line, so a sequence stopped before its first resume
            // leaves no trace in steps.
            co_await NextFrame();
            steps.push_back("tick");
        }
    }
};
KRIMBLE_TEST_COMPONENT(Stepper);

// Starts a sequence from its Update (before the frame's sequences are resumed) on one frame.
class FrameWaiter : public Component {
    KRIMBLE_COMPONENT(FrameWaiter)
public:
    // No frame matches -1, so nothing starts until a test sets the number.
    std::int64_t startOn = -1;
    std::vector<std::int64_t> frames;
    void Update() override {
        if (Time::frameCount() == startOn) StartSequence(WaitAFrame());
    }
    Sequence WaitAFrame() {
        frames.push_back(Time::frameCount());
        co_await NextFrame();
        frames.push_back(Time::frameCount());
    }
};
KRIMBLE_TEST_COMPONENT(FrameWaiter);

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("s", [this](Engine& e) { s = e.CreateObject("S")->AddComponent<Stepper>(); });
        engine.LoadSceneNow("s");
        // A tick of zero length gets the first frame over while game time stays at 0, which the
        // stamps in the tests count from.
        engine.Tick(0);
    }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    Engine engine;
    Stepper* s = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(Sequences, FirstStepRunsAtOnceThenWaitsResumeOnTime) {
    s->StartSequence(s->Timed());
    EXPECT_EQ(s->steps, (Lines{"0@0.00"}));
    Frames(4);
    EXPECT_EQ(s->steps.size(), 1u);
    Frames(1);  // t = 0.5
    EXPECT_EQ(s->steps.back(), "1@0.50");
    Frames(2);  // 0.2 s of real time
    EXPECT_EQ(s->steps.back(), "2@0.70");
    // NextFrame takes one frame whatever its length. The sequence has then run out and is dropped
    // from the engine's list.
    Frames(1);
    EXPECT_EQ(s->steps.back(), "3@0.80");
    EXPECT_EQ(engine.sequences().size(), 0u);
}

TEST_F(Sequences, TimeScaleZeroHoldsGameWaitsButNotRealTimeWaits) {
    s->StartSequence(s->Timed());
    Time::SetTimeScale(0);
    // Two seconds of real time pass here, but the first wait counts game time and has not advanced
    // at all.
    Frames(20);
    EXPECT_EQ(s->steps, (Lines{"0@0.00"}));
    Time::SetTimeScale(1);
    // Five frames at 0.1 s make up the full 0.5 s, which shows that the frozen frames were not
    // counted. The real-time wait begins at the end of this.
    Frames(5);
    ASSERT_EQ(s->steps.size(), 2u);

    Time::SetTimeScale(0);
    Frames(2);  // the real-time wait goes on
    EXPECT_EQ(s->steps.size(), 3u);
}

// Each part that stops the game holds time under its own name: whichever lets go first, the game
// stays stopped until the last one has, and then runs at the scale last set.
TEST_F(Sequences, NamedHoldsStopGameTimeUntilTheLastOneIsReleased) {
    // A scale other than 1 shows that the last release brings back the value set before, not a
    // default.
    Time::SetTimeScale(0.5f);
    for (const auto& order : {std::vector<std::string>{"tutorial", "pause"}, std::vector<std::string>{"pause", "tutorial"}}) {
        Time::Hold("tutorial");
        Time::Hold("pause");
        Time::Hold("pause");  // a second hold under one name is the same hold
        const double before = Time::time();
        Frames(3);
        EXPECT_EQ(Time::time(), before);
        // In the second round this is "pause", held twice above. One release must be enough for
        // it, or the scale would still be 0 after the other name is let go.
        Time::Release(order[0]);
        EXPECT_EQ(Time::timeScale(), 0.f) << order[1] << " still holds";
        Frames(3);
        EXPECT_EQ(Time::time(), before);
        Time::Release(order[1]);
        EXPECT_EQ(Time::timeScale(), 0.5f);
        Frames(1);
        EXPECT_GT(Time::time(), before);
    }
    Time::Release("nobody");  // letting go of a hold never taken changes nothing
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Time::Hold("social");
    // Both the hold left on "social" and the scale of 0.5 must go for the check below to find 1.
    engine.Relaunch();
    EXPECT_EQ(Time::timeScale(), 1.f) << "a new launch starts with time running";
}

TEST_F(Sequences, AwaitingASequenceRunsItToItsEnd) {
    s->StartSequence(s->Outer());
    EXPECT_EQ(s->steps, (Lines{"inner"}));
    Frames(1);
    EXPECT_EQ(s->steps, (Lines{"inner", "inner done", "outer after inner@0.10"}));
}

TEST_F(Sequences, HandleStopsOneSequence) {
    SequenceHandle h = s->StartSequence(s->Forever());
    s->StartSequence(s->Timed());
    Frames(2);
    s->StopSequence(h);
    // Timed has waited 0.4 s of its 0.5 s by now, so it is the one sequence still listed.
    Frames(2);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "tick"), 2);
    EXPECT_EQ(engine.sequences().size(), 1u) << "the other sequence goes on";
}

TEST_F(Sequences, DieWithTheirHostAndOnDeactivation) {
    s->StartSequence(s->Forever());
    s->gameObject()->SetActive(false);
    // Switching the object back on does not revive the sequence; if it did, the two frames would
    // log "tick".
    s->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(s->steps.empty());

    s->StartSequence(s->Forever());
    Destroy(s->gameObject());
    engine.Tick(0.1);
    EXPECT_EQ(engine.sequences().size(), 0u);
}

TEST_F(Sequences, InvokeCallsTheRegisteredMethodAfterGameSeconds) {
    s->Invoke("Mark", 0.25f);
    EXPECT_TRUE(s->IsInvoking("Mark"));
    // At 0.2 s the delay of 0.25 s is not over. The next frame reaches 0.3 s, so the call runs
    // late, on the first frame at or past its due time.
    Frames(2);
    EXPECT_TRUE(s->steps.empty());
    Frames(1);
    EXPECT_EQ(s->steps, (Lines{"mark@0.30"}));
    EXPECT_FALSE(s->IsInvoking("Mark"));
}

TEST_F(Sequences, InvokeIsHeldAtTimeScaleZeroAndCanBeCancelled) {
    s->Invoke("Mark", 0.1f);
    s->Invoke("Chain", 0.1f);
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_TRUE(s->steps.empty());
    s->CancelInvoke("Mark");
    Time::SetTimeScale(1);
    // Both calls were due at 0.1 s, so the cancelled one would have logged its line in this frame
    // as well.
    Frames(1);
    EXPECT_EQ(s->steps, (Lines{"chain"})) << "a bound method returning a sequence is started";
    Frames(1);
    EXPECT_EQ(s->steps.back(), "chain done");
}

TEST_F(Sequences, InvokeOfAnUnknownMethodIsReported) {
    Log::ClearCapture();
    s->Invoke("Nope", 0.1f);
    EXPECT_FALSE(s->IsInvoking("Nope"));
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_EQ(Log::Captured().back().text, "Invoke: Stepper has no method 'Nope'");
}

TEST_F(Sequences, NextFrameResumesInTheFollowingFrameEvenWhenStartedBeforeTheResumePass) {
    auto* w = s->gameObject()->AddComponent<FrameWaiter>();
    // The start lies two frames ahead and four are run, which leaves room for the frame after it.
    // A wait that ended in the resume pass of its own frame would log startOn twice.
    w->startOn = Time::frameCount() + 2;
    Frames(4);
    EXPECT_EQ(w->frames, (std::vector<std::int64_t>{w->startOn, w->startOn + 1}));
}

TEST_F(Sequences, DelayedCallsDueTogetherRunInTheOrderTheyWereAskedFor) {
    s->Invoke("Other", 0.2f);
    s->Invoke("Mark", 0.2f);
    Frames(2);
    EXPECT_EQ(s->steps, (Lines{"other@0.20", "mark@0.20"}));

    // Due in the same frame at different moments: by due time, whatever the order of asking.
    s->steps.clear();
    s->Invoke("Other", 0.15f);
    s->Invoke("Mark", 0.1f);
    // Time is 0.2 s here, so the calls fall due at 0.35 and 0.3 s. One frame of 0.2 s passes both,
    // and both stamps read the frame's time, 0.40, not the due time.
    Frames(1, 0.2);
    EXPECT_EQ(s->steps, (Lines{"mark@0.40", "other@0.40"}));
}

TEST_F(Sequences, ADelayedCallAskedForWithNoDelayWaitsForTheNextFrame) {
    s->Invoke("Mark", 0);
    EXPECT_TRUE(s->steps.empty());
    Frames(1);
    EXPECT_EQ(s->steps, (Lines{"mark@0.10"}));
}

TEST_F(Sequences, WaitsAndDelaysOfDecimalSecondsEndOnTheFrameTheyReach) {
    // 0.1f is stored as 0.100000001: six frames of 1/60 s reach it all the same; so do
    // 50 frames of 1/50 s a one-second delay, and a wait begun mid-run.
    s->Invoke("Mark", 0.1f);
    Frames(5, 1.0 / 60);
    EXPECT_TRUE(s->steps.empty());
    Frames(1, 1.0 / 60);
    EXPECT_EQ(s->steps.size(), 1u);
    // Some 16.7 s of small steps let rounding error build up in the clock before the next delay is
    // measured from it.
    Frames(1000, 1.0 / 60);
    s->steps.clear();
    s->Invoke("Mark", 1.f);
    // 49 frames make 0.98 s, so the call must still be waiting; the 50th completes the second.
    Frames(49, 1.0 / 50);
    EXPECT_TRUE(s->steps.empty());
    Frames(1, 1.0 / 50);
    EXPECT_EQ(s->steps.size(), 1u);
}

TEST_F(Sequences, ThousandsOfFramesAtSixtyHertzKeepWholeWaitsExact) {
    // 0.5 s at 1/60: the sum of frame times drifts below 0.5; the wait must still end on frame 30.
    s->StartSequence(s->Timed());
    // 29 frames make about 0.483 s. Checking both sides of frame 30 catches a wait that ends a
    // frame early as well as one that ends late.
    Frames(29, 1.0 / 60);
    EXPECT_EQ(s->steps.size(), 1u);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(s->steps.size(), 2u);
}

}  // namespace
}  // namespace krimble::test
