#pragma once
// The desktop game: the window, the frame loop, drawing, input, screenshots.
//
// Loop, once per presented frame:
//   inputs:  SDL events (quit, resize, mouse as the finger, keys), the real time since the last
//            frame (or a fixed 1/60 s when the run must be reproducible: screenshots at a time,
//            benchmarks);
//   work:    engine.Tick(dt), then the cameras, the UI canvases, the overlay pass and the
//            stand-in ad on top, then the swap;
//   outputs: the frame, screenshots (F12, or --screenshot at its time, which then ends the run),
//            the replay being recorded.
// A replay being played feeds its events instead of the player's until it ends. While progress
// can't be saved a small notice shows over the game; a store in use by another game gets a
// message over the whole window instead of the game.

#include "frame_drawer.h"
#include "game_host.h"

#include <functional>
#include <string>

namespace krimble {

struct DesktopOptions {
    HostOptions host;
    int width = 540;
    int height = 960;
    /// Insets in window points that the interface keeps clear of (a notch, a system bar).
    int safeTop = 0, safeBottom = 0;
    /// When set, asked once a frame for the insets in place of safeTop and safeBottom (a phone's
    /// change as its window settles or turns).
    std::function<void(int& top, int& bottom)> safeAreaNow;
    bool vsync = true;
    /// Samples per pixel of the window (0: none). A phone's GL resolves them in its tiles almost
    /// for free; the desktop's software GL pays for every sample, so there it is asked for.
    int msaa = 0;
    /// >= 0: save the frame at that game time to `screenshotPath` and exit.
    double screenshotAt = -1;
    std::string screenshotPath;
    /// Ticks of exactly 1/60 s, whatever the real frame time.
    bool fixedStep = false;
    /// Writes the run's input events to this replay file (ticks then are fixed).
    std::string recordPath;
    /// Plays this replay's input at its frame rate, prints the state hash when it ends (as
    /// krimble-run --replay does), then hands the game to the player.
    std::string replayPath;
    /// Non-empty: play `galleryScript` (a runner script) and save its shots into this folder,
    /// then exit with the script's code.
    std::string galleryDir;
    std::string galleryScript;
    /// > 0: measure frames for that many seconds of game time, print the figures and exit.
    double benchSeconds = 0;
    /// SDL's performance counter when the process started (the bench's cold start).
    double startCounter = 0;
    /// Sounds and music through the default output device (silent when there is none).
    bool sound = true;
    /// Runs after the engine is made (and after every relaunch), before the scene loads: where
    /// a build installs real SDKs in place of the stand-ins.
    std::function<void(Engine&)> onLaunch;
};

class GlWindow;

class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    /// Runs until the window closes (or the screenshot or benchmark is done); the exit code.
    int Run();

private:
    bool WaitForStore(GameHost& host, GlWindow& window, FrameDrawer& drawer,
                      const std::function<Surface()>& surfaceNow, int& code);

    DesktopOptions options_;
};

}  // namespace krimble
