// krimble: the game in a window (SDL2, OpenGL ES 3.0).
//
//   krimble [--scene FILE] [--store FILE|:memory:] [--seed N] [--size WxH] [--no-vsync]
//   krimble ... --screenshot SECONDS FILE   (saves the frame at that game time, then exits)
//   krimble ... --bench SECONDS             (frame costs, cold start, peak memory)
//
// Mouse: the finger. Keys go to the game; F12 also saves a screenshot in the working folder.
// Without a display (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER) it runs krimble-run.

#include "desktop_app.h"
#include "headless_fallback.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

using namespace krimble;

int main(int argc, char** argv) {
    const auto started = static_cast<double>(SDL_GetPerformanceCounter());
    CLI::App app{"Krimble"};
    DesktopOptions options;
    options.startCounter = started;
    std::vector<std::string> shot;
    std::string size;
    bool noVsync = false;
    app.add_option("--scene", options.host.scenePath, "scene file (default: assets/scenes/office.json)");
    app.add_option("--store", options.host.storePath, "progress store file, or :memory:");
    app.add_option("--seed", options.host.seed, "random seed");
    app.add_option("--size", size, "window size in points, WIDTHxHEIGHT (default 540x960)");
    app.add_flag("--no-vsync", noVsync, "present frames as fast as they are drawn");
    app.add_option("--screenshot", shot, "SECONDS FILE: save the frame at that game time and exit")->expected(2);
    app.add_option("--bench", options.benchSeconds, "measure frames for that many game seconds and exit");
    CLI11_PARSE(app, argc, argv);

    if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2) {
        std::cerr << "krimble: --size wants WIDTHxHEIGHT, got '" << size << "'\n";
        return 2;
    }
    if (options.width <= 0 || options.height <= 0) {
        std::cerr << "krimble: --size must be positive\n";
        return 2;
    }
    if (!shot.empty()) {
        char* end = nullptr;
        options.screenshotAt = std::strtod(shot[0].c_str(), &end);
        if (end == shot[0].c_str() || *end != '\0' || options.screenshotAt < 0) {
            std::cerr << "krimble: --screenshot wants SECONDS FILE, got '" << shot[0] << "'\n";
            return 2;
        }
        options.screenshotPath = shot[1];
    }
    options.vsync = !noVsync;

    if (!HasDisplay()) {
        std::cout << "krimble: no display (DISPLAY and WAYLAND_DISPLAY are unset); running krimble-run headless instead\n";
        std::vector<std::string> passOn;
        if (!options.host.scenePath.empty()) passOn.insert(passOn.end(), {"--scene", options.host.scenePath});
        if (!options.host.storePath.empty()) passOn.insert(passOn.end(), {"--store", options.host.storePath});
        if (app.count("--seed")) passOn.insert(passOn.end(), {"--seed", std::to_string(options.host.seed)});
        return ExecHeadless(passOn);
    }
    return DesktopApp(std::move(options)).Run();
}
