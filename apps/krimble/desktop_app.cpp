#include "desktop_app.h"

#include "ad_overlay.h"
#include "frame_bench.h"
#include "frame_drawer.h"
#include "gl_window.h"
#include "sdl_input.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"
#include "platform/store/key_value_store.h"

#include <ctime>
#include <iostream>
#include <memory>

namespace krimble {
namespace {

constexpr double kFixedStep = 1.0 / 60.0;

std::string ScreenshotName() {
    const std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "krimble-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return name;
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

int DesktopApp::Run() {
    const double started = options_.startCounter > 0 ? options_.startCounter : static_cast<double>(SDL_GetPerformanceCounter());
    int code = 0;
    {
        GameHost host(options_.host);
        std::vector<std::string> problems;
        if (!host.Prepare(problems)) {
            for (const auto& p : problems) std::cerr << p << "\n";
            return 1;
        }
        GlWindow window;
        std::string error;
        if (!window.Open("Krimble", options_.width, options_.height, options_.vsync && options_.benchSeconds <= 0, error)) {
            std::cerr << "krimble: " << error << "\n";
            return 1;
        }
        int width = 0, height = 0;
        window.DrawableSize(width, height);
        // The canvases lay out for the real screen from their first Awake on.
        Screen::SetSize(width, height);
        auto drawer = std::make_unique<FrameDrawer>();
        host.Launch();
        Engine& engine = *host.engine();
        AdOverlay ads;

        if (options_.benchSeconds > 0) {
            code = RunFrameBench(engine, window, *drawer, ads, options_.benchSeconds, started);
        } else {
            const bool fixed = options_.fixedStep || options_.screenshotAt >= 0;
            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            Uint64 last = SDL_GetPerformanceCounter();
            double elapsed = 0;
            bool running = true, shotRequested = false;
            while (running) {
                SDL_Event e;
                auto& input = engine.Module<InputModule>();
                while (SDL_PollEvent(&e)) {
                    if (e.type == SDL_QUIT) running = false;
                    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) shotRequested = true;
                    const float ppp = window.PixelsPerPoint();
                    // A full-screen ad owns presses and moves; releases always reach the game so
                    // that a touch held when the ad came up still ends.
                    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT &&
                        ads.TakePress(engine, {e.button.x * ppp, height - e.button.y * ppp}, width, height))
                        continue;
                    if (e.type == SDL_MOUSEMOTION && ads.Visible(engine)) continue;
                    FeedSdlEvent(input, e, ppp, height);
                }
                int w = 0, h = 0;
                window.DrawableSize(w, h);
                if (w != width || h != height) {
                    width = w;
                    height = h;
                    Screen::SetSize(width, height);
                }
                const Uint64 now = SDL_GetPerformanceCounter();
                const double dt = fixed ? kFixedStep : static_cast<double>(now - last) / frequency;
                last = now;
                engine.Tick(dt);
                elapsed += dt;
                drawer->Draw(engine, ads, width, height, static_cast<float>(dt));
                if (shotRequested) {
                    drawer->SaveScreenshot(ScreenshotName(), width, height);
                    shotRequested = false;
                }
                if (options_.screenshotAt >= 0 && elapsed + 1e-9 >= options_.screenshotAt) {
                    code = drawer->SaveScreenshot(options_.screenshotPath, width, height) ? 0 : 1;
                    running = false;
                }
                window.Swap();
            }
        }
        drawer.reset();  // GL objects go before their context
    }
    // The engine went with the host; the store closes here, folding its log into the file.
    KeyValueStore::SetDefault(KeyValueStore());
    return code;
}

}  // namespace krimble
