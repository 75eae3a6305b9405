/*
 * Plays a runner script against the game and gives the runner a shot hook that draws the current
 * frame, saves it as a PNG and then presents it. The folder is prepared first, so an unusable one
 * ends the run before the script starts.
 */
#include "gallery.h"

#include "ad_overlay.h"
#include "frame_drawer.h"
#include "game_host.h"
#include "gl_window.h"
#include "runner_hooks.h"
#include "platform/core/codec.h"
#include "platform/core/time.h"
#include "platform/runner/runner.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace krimble {

int RunGallery(GameHost& host, GlWindow& window, FrameDrawer& drawer, const std::string& dir, std::string_view script,
               std::ostream& out) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The second test catches a path that exists but is no folder, should creation report no
    // error.
    if (ec || !std::filesystem::is_directory(dir)) {
        out << "krimble: cannot make the gallery folder '" << dir << "'" << (ec ? ": " + ec.message() : "") << "\n";
        return 2;
    }
    AdOverlay ads;
    RunnerHooks hooks = MakeRunnerHooks(host);
    // An empty return means success and any other text is the error; the picture's path goes back
    // through `file`.
    hooks.shot = [&](const std::string& name, std::string& file) -> std::string {
        Engine* engine = host.engine();
        if (!engine) return "no game to draw";
        // The window is not shown to anyone meanwhile; its events are only let through.
        SDL_PumpEvents();
        Surface s;
        window.DrawableSize(s.framebufferWidth, s.framebufferHeight);
        s.screenWidth = Screen::width();
        s.screenHeight = Screen::height();
        drawer.Draw(*engine, ads, s, 1.f / 60.f);
        file = (std::filesystem::path(dir) / (name + ".png")).string();
        // Saved before the swap, because the back buffer's contents are undefined after it.
        if (!drawer.SaveScreenshot(file, s)) return "cannot write '" + file + "'";
        window.Swap();
        return {};
    };
    Runner runner(std::move(hooks), RunnerOptions{}, out);
    return runner.Run(script);
}

}  // namespace krimble
