// When pointer and key flags hold, axis units, and recording applied events for replays.

#include "platform/core/codec.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

// Writes what Input reports in each Update (and FixedUpdate) as one line.
class InputProbe : public Component {
    KRIMBLE_COMPONENT(InputProbe)
public:
    std::vector<std::string> updates, fixedUpdates;
    void Update() override { updates.push_back(State()); }
    void FixedUpdate() override { fixedUpdates.push_back(State()); }
    static std::string State() {
        std::string s;
        // The space key is asked for by name, by key code and by character, so one line covers the
        // three ways to address a key.
        if (Input::GetKeyDown("space")) s += "space-down ";
        if (Input::GetKey(KeyCode::SPACE)) s += "space-held ";
        if (Input::GetKeyUp(' ')) s += "space-up ";
        if (Input::GetKeyDown('i')) s += "i-down ";
        if (Input::GetMouseButtonDown(0)) s += "press ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "release ";
        // A frame without input still gives a line, "-", so the index of a line matches its frame.
        // Otherwise the trailing blank is cut off.
        return s.empty() ? "-" : s.substr(0, s.size() - 1);
    }
};
KRIMBLE_TEST_COMPONENT(InputProbe);

// Codec's Write takes a context for looking up objects. This one finds none, which suffices for
// the pointer and key events replayed below.
class NoReferences : public ReflectContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

class InputFrames : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("s", [&](Engine& e) { probe = e.CreateObject("Probe")->AddComponent<InputProbe>(); });
        engine.LoadSceneNow("s");
        engine.Tick(0.01);
        // The lines of the warm-up frame are dropped, so the first line in a test belongs to the
        // first frame the test runs.
        probe->updates.clear();
        probe->fixedUpdates.clear();
    }
    InputModule& input() { return engine.Module<InputModule>(); }
    void Frames(int n, double dt = 0.01) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    using Lines = std::vector<std::string>;

    Engine engine;
    InputProbe* probe = nullptr;
};

TEST_F(InputFrames, KeyPressAndReleaseHoldForExactlyOneFrame) {
    input().KeyDown("space");
    // The capital letter reaches the same key that the probe asks for as 'i'.
    input().KeyDown("I");
    Frames(3);
    input().KeyUp("space");
    Frames(2);
    EXPECT_EQ(probe->updates, (Lines{"space-down space-held i-down", "space-held", "space-held", "space-up", "-"}));
}

TEST_F(InputFrames, PressAndReleaseFedTogetherAreAppliedInTwoFrames) {
    input().PointerDown(10, 20);
    input().PointerUp();
    input().KeyDown("space");
    input().KeyUp("space");
    input().KeyDown("space");
    // The frames take: the press; the release with the first space press; the space release; the
    // second space press. A down and an up of one key or button never share a frame, so a quick
    // tap is not lost.
    Frames(4);
    // The release waits for the next frame, and so does everything fed after it, in order.
    EXPECT_EQ(probe->updates, (Lines{"press held", "space-down space-held release", "space-up", "space-down space-held"}));
    EXPECT_EQ(input().pending(), 0u);
}

TEST_F(InputFrames, FixedUpdateSeesTheFlagsOfThePreviousInputPhase) {
    input().PointerDown(0, 0);
    engine.Tick(0.02);  // the fixed step runs before this frame's input phase
    engine.Tick(0.02);
    engine.Tick(0.02);
    // Each tick here runs one fixed step, and its line is the one Update wrote a tick earlier. The
    // first step therefore sees nothing.
    EXPECT_EQ(probe->fixedUpdates, (Lines{"-", "press held", "held"}));
    EXPECT_EQ(probe->updates, (Lines{"press held", "held", "held"}));
}

TEST_F(InputFrames, MouseAxesAreTenthsOfPixelsMovedThisFrame) {
    input().PointerDown(100, 100);  // a press is no movement
    input().PointerMove(130, 90);
    input().PointerMove(140, 80);
    input().Scroll(2);
    Frames(1);
    // The two moves add up from the press at 100: 40 pixels in x give 4, and -20 in y give -2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(Input::mousePosition(), Vector3(140, 80, 0));
    // The touch moved in this frame too, but the frame of the press reports BEGAN.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    // With no new events the axes fall back to 0, since they hold the movement of one frame and
    // not a position.
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::STATIONARY);
    input().PointerMove(150, 80);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
    input().PointerUp();
    Frames(1);
    // A lifted touch is still counted for the frame that reports ENDED and is gone in the one
    // after.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, KeyAxesAndUnknownNames) {
    input().KeyDown("right");
    input().KeyDown("s");
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);

    Log::ClearCapture();
    input().KeyDown("hyperspace");
    // An unknown key is turned away when it is fed, so it never takes a place in the queue.
    EXPECT_EQ(input().pending(), 0u);
    EXPECT_FALSE(Input::GetKey("warp"));
    // The repeated query must add no line: three names, "hyperspace", "warp" and "Jump Jet",
    // account for the three expected.
    EXPECT_FALSE(Input::GetKey("warp"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Jump Jet"), 0.f);
    ASSERT_EQ(Log::Captured().size(), 3u) << "one line per unknown name";
    EXPECT_NE(Log::Captured()[0].text.find("hyperspace"), std::string::npos);
}

TEST_F(InputFrames, RecordedEventsReplayedAtTheirFramesGiveTheSameFrames) {
    struct Stamped {
        Json event;
        std::int64_t frame;
    };
    std::vector<Stamped> log;
    // Events are stored as Json with the frame that applied them, so the replay also tests writing
    // them out and reading them back.
    input().SetRecorder([&](const InputEvent& e, std::int64_t frame) { log.push_back({Codec<InputEvent>::Read(e), frame}); });
    input().PointerDown(300, 400);
    Frames(1);
    input().PointerMove(320, 380);
    input().KeyDown("i");
    Frames(2);
    input().PointerUp();
    input().KeyUp("i");
    Frames(2);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].event["kind"], "POINTER_DOWN");
    // The press went into the first frame and the move into the second, so their numbers differ by
    // one.
    EXPECT_EQ(log[0].frame + 1, log[1].frame);

    Engine replay;
    InputProbe* copy = nullptr;
    replay.RegisterScene("s", [&](Engine& e) { copy = e.CreateObject("Probe")->AddComponent<InputProbe>(); });
    replay.LoadSceneNow("s");
    // The same warm-up tick as in the fixture keeps the frame numbers of both engines aligned.
    replay.Tick(0.01);
    copy->updates.clear();
    std::size_t next = 0;
    // Five frames match the 1 + 2 + 2 of the recording.
    for (int i = 0; i < 5; ++i) {
        // Pushed events are applied by the coming tick, whose number is one above the current
        // count.
        const std::int64_t frame = replay.time().frameCount + 1;
        // The cursor only moves forward, which relies on the log being in frame order. Events of
        // one frame are pushed together, in the order they were applied.
        for (; next < log.size() && log[next].frame == frame; ++next) {
            InputEvent e;
            NoReferences ctx;
            Codec<InputEvent>::Write(e, log[next].event, ctx);
            replay.Module<InputModule>().Push(e);
        }
        replay.Tick(0.01);
    }
    // The fixture's engine is made current again before the test ends, as a second one has been
    // running.
    engine.MakeCurrent();
    EXPECT_EQ(copy->updates, probe->updates);
}

}  // namespace
}  // namespace krimble::test
