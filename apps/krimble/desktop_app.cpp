#include "desktop_app.h"

#include "ad_overlay.h"
#include "driver_pins.h"
#include "event_router.h"
#include "frame_bench.h"
#include "frame_drawer.h"
#include "gallery.h"
#include "gl_window.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer_audio.h"
#include "platform/core/codec.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/state_hash.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/runner/replay.h"
#include "platform/sdk/sdk_module.h"
#include "platform/sdk/stand_in_ads.h"
#include "platform/store/key_value_store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>

namespace krimble {
namespace {

constexpr int kFixedFps = 60;
// The headless runner's screen (Screen's default): replays carry pointer positions in its pixels.
constexpr int kRunnerScreenWidth = 1080;
constexpr int kRunnerScreenHeight = 1920;

std::string ScreenshotName() {
    const std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "krimble-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return name;
}

// The events of a replay, handed to the input feed at their frames.
struct ReplayFeed {
    Replay replay;
    std::size_t next = 0;
    bool playing = false;

    void Feed(Engine& e) {
        const std::int64_t frame = e.time().frameCount + 1;
        auto& input = e.Module<InputModule>();
        for (; next < replay.entries.size() && replay.entries[next].frame <= frame; ++next)
            input.Push(replay.entries[next].event);
    }
    // Prints the line krimble-run --replay prints, so that the two runs can be compared.
    void Finish(Engine& e, const std::string& path) {
        playing = false;
        std::cout << Json{{"replay", path}, {"frames", e.time().frameCount}, {"hash", StateHashText(e)}}.dump()
                  << std::endl;
    }
};

}  // namespace

// Another game holds the store: the window says so until the player closes it, or clicks once the
// other game has let the store go. False when the game is not to start; `code` is then the exit
// code (3, or 1 for a screenshot that could not be saved).
bool DesktopApp::WaitForStore(GameHost& host, GlWindow& window, FrameDrawer& drawer,
                              const std::function<Surface()>& surfaceNow, int& code) {
    constexpr int kStoreInUse = 3;
    constexpr double kFrame = 1.0 / kFixedFps;
    double shown = 0;
    for (;;) {
        SDL_Event e;
        bool click = false, quit = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) click = true;
        }
        if (quit) {
            code = kStoreInUse;
            return false;
        }
        if (click && host.ReopenStore()) return true;
        const Surface surface = surfaceNow();
        drawer.DrawStoreInUse(host.StorePath(), surface, static_cast<float>(kFrame));
        if (options_.screenshotAt >= 0 && shown + 1e-9 >= options_.screenshotAt) {
            code = drawer.SaveScreenshot(options_.screenshotPath, surface) ? kStoreInUse : 1;
            return false;
        }
        window.Swap();
        SDL_Delay(static_cast<Uint32>(kFrame * 1000));
        shown += kFrame;
    }
}

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

int DesktopApp::Run() {
    StartupMarks startup;
    startup.startCounter =
        options_.startCounter > 0 ? options_.startCounter : static_cast<double>(SDL_GetPerformanceCounter());
    int code = 0;
    {
        ReplayFeed feed;
        if (!options_.replayPath.empty()) {
            std::string error;
            if (!LoadReplay(options_.replayPath, feed.replay, error)) {
                std::cerr << error << "\n";
                return 2;
            }
            feed.playing = true;
        }
        GameHost host(options_.host);
        std::vector<std::string> problems;
        if (!host.Prepare(problems)) {
            for (const auto& p : problems) std::cerr << p << "\n";
            return 1;
        }
        ReplayWriter recorder;
        if (!options_.recordPath.empty()) {
            if (!recorder.Open(options_.recordPath, {options_.host.seed, host.sceneName(), kFixedFps})) {
                std::cerr << "krimble: cannot write '" << options_.recordPath << "'\n";
                return 2;
            }
            host.OnLaunch([&recorder](Engine& e) {
                e.Module<InputModule>().SetRecorder(
                    [&recorder](const InputEvent& ev, std::int64_t frame) { recorder.Add(frame, ev); });
            });
        }
        GlWindow window;
        std::string error;
        if (!window.Open("Krimble", options_.width, options_.height, options_.vsync && options_.benchSeconds <= 0,
                         options_.msaa, error)) {
            std::cerr << "krimble: " << error << "\n";
            return 1;
        }
        startup.Mark("window and context");
        // A run meant for playing back sees the runner's screen, whatever the window's size. The
        // gallery sees the window's, so that its pictures show the layout of that size (its script
        // names objects and controls, never pixels).
        const bool gallery = !options_.galleryDir.empty();
        const bool fixedScreen = recorder.isOpen() || feed.playing;
        const auto surfaceNow = [&] {
            Surface s;
            window.DrawableSize(s.framebufferWidth, s.framebufferHeight);
            s.screenWidth = fixedScreen ? kRunnerScreenWidth : s.framebufferWidth;
            s.screenHeight = fixedScreen ? kRunnerScreenHeight : s.framebufferHeight;
            return s;
        };
        // The game's screen, and its safe area in its pixels.
        int insetTop = options_.safeTop, insetBottom = options_.safeBottom;
        const auto useScreen = [&](const Surface& s) {
            Screen::SetSize(s.screenWidth, s.screenHeight);
            int pointsW = 1, pointsH = 1;
            window.PointSize(pointsW, pointsH);
            const double perPoint = static_cast<double>(s.screenHeight) / std::max(pointsH, 1);
            Screen::SetSafeArea(static_cast<int>(insetTop * perPoint + 0.5), static_cast<int>(insetBottom * perPoint + 0.5));
        };
        if (options_.safeAreaNow) options_.safeAreaNow(insetTop, insetBottom);
        Surface surface = surfaceNow();
        // The canvases lay out for the real screen from their first Awake on.
        useScreen(surface);
        auto drawer = std::make_unique<FrameDrawer>();
        startup.Mark("fonts and shaders");
        if (KeyValueStore::Default().InUseElsewhere() && !WaitForStore(host, window, *drawer, surfaceNow, code)) {
            PinDriverLibrariesForLeakReports();
            drawer.reset();
            KeyValueStore::SetDefault(KeyValueStore());
            return code;
        }
        if (gallery) {
            code = RunGallery(host, window, *drawer, options_.galleryDir, options_.galleryScript, std::cout);
            PinDriverLibrariesForLeakReports();
            drawer.reset();
            KeyValueStore::SetDefault(KeyValueStore());
            return code;
        }
        if (feed.playing)
            for (const ReplayStoreValue& v : feed.replay.store) KeyValueStore::Default().Set(v.key, v.value);
        if (options_.onLaunch) host.OnLaunch(options_.onLaunch);
        host.Launch();
        startup.Mark("scene loaded");
        Engine& engine = *host.engine();
        AdOverlay ads;
        if (options_.sound) {
            std::string audioError;
            if (std::unique_ptr<MixerAudio> mixer = MixerAudio::Open(audioError))
                engine.Module<AudioModule>().SetBackend(std::move(mixer));
            else
                Log::Warning("audio: no sound device ({}); the game plays silently", audioError);
        }
        // Test ads wait for the player's close, as real ones do (a run meant for playing back keeps
        // the runner's ads, which close by themselves).
        if (StandInAds* standIn = fixedScreen ? nullptr : engine.Module<SdkModule>().standInAds()) {
            StandInAdConfig config = standIn->config();
            config.playerCloses = true;
            standIn->Configure(std::move(config));
        }
        EventRouter events;

        if (options_.benchSeconds > 0) {
            // With a replay, what is measured is the view the replay ends on (the interrogation,
            // a puzzle): it is played first, each frame drawn, at its own frame rate.
            if (feed.playing) {
                const double dt = 1.0 / feed.replay.header.fps;
                while (engine.time().frameCount < feed.replay.endFrame) {
                    events.Poll(engine, ads, PointerSpaceOf(window, surface), false);
                    feed.Feed(engine);
                    engine.Tick(dt);
                    drawer->Draw(engine, ads, surface, static_cast<float>(dt));
                    window.Swap();
                }
                feed.Finish(engine, options_.replayPath);
            }
            code = RunFrameBench(engine, window, *drawer, ads, options_.benchSeconds, startup);
        } else {
            // Reproducible runs tick by the frame, not by the clock.
            const bool fixed = options_.fixedStep || options_.screenshotAt >= 0 || fixedScreen;
            const double fixedDt = 1.0 / (feed.playing ? feed.replay.header.fps : kFixedFps);
            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            Uint64 last = SDL_GetPerformanceCounter();
            double elapsed = 0;
            bool running = true, shotRequested = false;
            while (running) {
                const Surface now = surfaceNow();
                const int lastTop = insetTop, lastBottom = insetBottom;
                if (options_.safeAreaNow) options_.safeAreaNow(insetTop, insetBottom);
                if (now.screenWidth != surface.screenWidth || now.screenHeight != surface.screenHeight ||
                    insetTop != lastTop || insetBottom != lastBottom)
                    useScreen(now);
                surface = now;
                // While a replay plays, the player's input is not the game's.
                const AppRequests asked = events.Poll(engine, ads, PointerSpaceOf(window, surface), !feed.playing);
                if (asked.quit) running = false;
                if (asked.screenshot) shotRequested = true;
                // Minutes in the background are not one long frame: real-time waits would all end.
                if (asked.cameBack) last = SDL_GetPerformanceCounter();
                const Uint64 tick = SDL_GetPerformanceCounter();
                const double dt = fixed ? fixedDt : static_cast<double>(tick - last) / frequency;
                last = tick;
                if (feed.playing) feed.Feed(engine);
                engine.Tick(dt);
                elapsed += dt;
                if (feed.playing && engine.time().frameCount >= feed.replay.endFrame) feed.Finish(engine, options_.replayPath);
                drawer->Draw(engine, ads, surface, static_cast<float>(dt));
                if (shotRequested) {
                    drawer->SaveScreenshot(ScreenshotName(), surface);
                    shotRequested = false;
                }
                if (options_.screenshotAt >= 0 && elapsed + 1e-9 >= options_.screenshotAt) {
                    code = drawer->SaveScreenshot(options_.screenshotPath, surface) ? 0 : 1;
                    running = false;
                }
                window.Swap();
            }
        }
        if (recorder.isOpen()) recorder.Close(engine.time().frameCount);
        PinDriverLibrariesForLeakReports();
        drawer.reset();  // GL objects go before their context
    }
    // The engine went with the host; the store closes here, folding its log into the file.
    KeyValueStore::SetDefault(KeyValueStore());
    return code;
}

}  // namespace krimble
