/*
 * Plays the game by hand, one fixed-length frame at a time. SetUp sizes the screen from the shared
 * window, prepares a host and builds a script runner whose press, move, release and frame hooks
 * end in the same PushFinger and Frames that tests call. A push only queues an SDL event; Frames
 * polls the queue and then ticks the engine. The window, the queue, the screen size and the
 * default store outlive a test, so TearDown puts the last three back.
 */
#include "desktop_fixture.h"

#include "gl_window.h"
#include "runner_hooks.h"
#include "platform/core/codec.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/key_value_store.h"

#include <cstdlib>

namespace krimble::test {
namespace {

constexpr int kWidth = 270, kHeight = 480;

// The static's initialiser runs once, so a failed open stays null and later tests skip without
// trying again.
GlWindow* Window() {
    static GlWindow* window = [] {
        // The offscreen driver needs no display server; a driver already set is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* w = new GlWindow;
        std::string error;
        if (!w->Open("Krimble test", kWidth, kHeight, false, 0, error)) {
            std::fprintf(stderr, "no window: %s\n", error.c_str());
            delete w;
            return static_cast<GlWindow*>(nullptr);
        }
        return w;
    }();
    return window;
}

Surface SurfaceOf(const GlWindow& w) {
    Surface s;
    w.DrawableSize(s.framebufferWidth, s.framebufferHeight);
    s.screenWidth = s.framebufferWidth;
    s.screenHeight = s.framebufferHeight;
    return s;
}

}  // namespace

void DesktopGame::SetUp() {
    // The skip returns from SetUp at once, but TearDown still runs, with host and runner null.
    if (!Window()) GTEST_SKIP() << "no SDL window with an OpenGL ES 3.0 context";
    Log::SetEcho(false);
    // Events left from opening the window or from an earlier test would otherwise reach this
    // test's first frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const Surface s = SurfaceOf(*Window());
    Screen::SetSize(s.screenWidth, s.screenHeight);
    HostOptions options;
    options.storePath = storePath;
    options.seed = 1;
    host = std::make_unique<GameHost>(options);
    std::vector<std::string> problems;
    ASSERT_TRUE(host->Prepare(problems)) << (problems.empty() ? "" : problems.front());
    RunnerHooks hooks = MakeRunnerHooks(*host);
    // The time passed in is ignored: each call plays one frame of 1/60 s.
    hooks.frame = [this](double) { Frames(1); };
    hooks.press = [this](float x, float y) {
        // The release hook is given no position, so the last press or move is kept for it.
        scriptFinger = {x, y};
        PushFinger(SDL_FINGERDOWN, kScriptFinger, scriptFinger);
    };
    hooks.move = [this](float x, float y) {
        scriptFinger = {x, y};
        PushFinger(SDL_FINGERMOTION, kScriptFinger, scriptFinger);
    };
    hooks.release = [this] { PushFinger(SDL_FINGERUP, kScriptFinger, scriptFinger); };
    runner = std::make_unique<Runner>(std::move(hooks), RunnerOptions{}, runnerOut);
}

void DesktopGame::TearDown() {
    // The runner's hooks were made from the host, so the runner goes first.
    runner.reset();
    host.reset();
    KeyValueStore::SetDefault(KeyValueStore());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Screen::SetSize(1080, 1920);
}

void DesktopGame::Frames(int n) {
    const PointerSpace space = PointerSpaceOf(*Window(), SurfaceOf(*Window()));
    for (int i = 0; i < n; ++i) {
        events.Poll(engine(), ads, space, true);
        engine().Tick(1.0 / 60);
    }
}

void DesktopGame::PushFinger(Uint32 type, SDL_FingerID finger, const Vector2& pixel) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 7;  // a touch screen's id, never SDL_MOUSE_TOUCHID
    e.tfinger.fingerId = finger;
    e.tfinger.x = pixel.x / static_cast<float>(Screen::width());
    // SDL's touch y runs from 0 at the top to 1 at the bottom: on a screen 480 high, pixel y 120
    // becomes 1 - 120/480 = 0.75.
    e.tfinger.y = 1.f - pixel.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.f : 1.f;
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void DesktopGame::PushMouse(Uint32 type, const Vector2& pixel, Uint32 which) {
    // Window points are the screen's pixels here: the window is not on a high-density screen.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(pixel.x);
    // Mouse events count pixels from the top: y 120 of 480 becomes 360.
    e.button.y = static_cast<Sint32>(static_cast<float>(Screen::height()) - pixel.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void DesktopGame::PushEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void DesktopGame::PushWindowEvent(Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Window()->window());
    e.window.event = windowEvent;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

bool DesktopGame::Play(std::string_view script) {
    // Emptied first, so that a failure shows this script's output alone.
    runnerOut.str({});
    const int code = runner->Run(script);
    if (code != 0) ADD_FAILURE() << "the script exits " << code << ":\n" << runnerOut.str();
    return code == 0;
}

}  // namespace krimble::test
