#pragma once
// The office scene in the desktop app's window, played frame by frame through the app's own event
// pass: a test pushes SDL events into the window's queue (fingers, the mouse, the app's life
// cycle) and each frame routes them as the app does before it ticks. Runner scripts play through
// it too, their presses, moves and releases pushed as one finger's touches. The window and its
// GL context are made once per process and kept: Mesa's teardown leaks from unloaded libraries.

#include "ad_overlay.h"
#include "event_router.h"
#include "game_host.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/runner/runner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace krimble::test {

/// A returning player's phone case (code 482), from the menu to the interrogation.
inline constexpr std::string_view kToTheInterrogation = R"(
store set firstGame 1
store set davaIndex 1
launch
advance 0.5
click-bound KrimbleManager.NextTask
advance 2.5
click /ShopCanvas/ProblemDialog/Accept
advance 0.6
expect KrimbleManager.isGameStarted == true
)";

class DesktopGame : public testing::Test {
protected:
    /// The finger that runner scripts press with.
    static constexpr SDL_FingerID kScriptFinger = 1;

    void SetUp() override;
    void TearDown() override;

    /// Frames of 1/60 s: the window's queue routed, then the tick.
    void Frames(int n);
    void Advance(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    /// A touch at a screen pixel (bottom-left origin), pushed into the window's queue.
    static void PushFinger(Uint32 type, SDL_FingerID finger, const Vector2& pixel);
    /// A mouse button event at a screen pixel; `which` SDL_TOUCH_MOUSEID makes it one SDL made
    /// up from a touch.
    static void PushMouse(Uint32 type, const Vector2& pixel, Uint32 which = 0);
    static void PushEvent(Uint32 type);
    static void PushWindowEvent(Uint8 windowEvent);

    /// Plays a runner script (the game launches at its `launch`); false with the runner's output
    /// added to the failure when it does not pass. Scripts played one after another go on with
    /// the same game.
    bool Play(std::string_view script);
    Engine& engine() { return *host->engine(); }

    /// The store the game opens; a fixture may name a file before SetUp.
    std::string storePath = ":memory:";
    std::unique_ptr<GameHost> host;
    EventRouter events;
    AdOverlay ads;
    std::ostringstream runnerOut;
    std::unique_ptr<Runner> runner;
    Vector2 scriptFinger{0, 0};
};

}  // namespace krimble::test
