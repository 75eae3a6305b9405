// krimble: the game in a window (SDL2, OpenGL ES 3.0).
//
//   krimble [--scene FILE] [--assets DIR|--assets-pack FILE] [--store FILE|:memory:] [--data FOLDER] [--seed N]
//           [--size WxH] [--safe-area TOP,BOTTOM] [--no-vsync] [--msaa N]
//   krimble ... --screenshot SECONDS FILE   (saves the frame at that game time, then exits)
//   krimble ... --bench SECONDS             (frame costs, cold start, peak memory; after --replay FILE, of
//                                             the view the replay ends on)
//   krimble ... --record FILE               (writes the input as a replay for krimble-run)
//   krimble ... --replay FILE               (plays a replay, prints its state hash, then plays on)
//   krimble ... --gallery DIR [--gallery-script FILE]  (plays the gallery, one PNG per screen)
//   krimble ... --no-ads                    (no ads at all; without it the stand-in plays test ads)
//   krimble ... --verbose                   (every log line on the console, diagnostics included)
//
// Mouse or touch: the finger (one finger at a time). Keys go to the game; F12 also saves a
// screenshot in the working folder. The console shows warnings and errors only unless --verbose.
// Without a display (no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER) it runs krimble-run.

#include "game_host.h"
#include "desktop_app.h"
#include "gallery.h"
#include "headless_fallback.h"
#include "rwops_archive.h"
#include "platform/runner/replay.h"
#include "platform/runner/script.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/pack/pack_files.h"
#include "platform/store/key_value_store.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

using namespace krimble;

int main(int argc, char** argv) {
    krimble::RegisterAllComponents();
    const auto started = static_cast<double>(SDL_GetPerformanceCounter());
    CLI::App app{"Krimble"};
    DesktopOptions options;
    options.startCounter = started;
    std::vector<std::string> shot;
    std::string size;
    bool noVsync = false;
    app.add_option("--scene", options.host.scenePath, "scene file (default: scenes/office.json under the assets folder)");
    auto* assets = app.add_option("--assets", options.host.assetsDir,
                                  "assets folder (default: $KRIMBLE_ASSETS, the scene's ../, the installed assets, "
                                  "the source tree's)")
                       ->check(CLI::ExistingDirectory);
    app.add_option("--assets-pack", options.host.assetsPack,
                   "read the assets from this packed archive (the build's assets.pak), as a phone does")
        ->excludes(assets);
    app.add_option("--store", options.host.storePath, "progress store file, or :memory:");
    app.add_option("--seed", options.host.seed, "random seed");
    std::string dataFolder;
    app.add_option("--data", dataFolder,
                   "folder of settings.json, remote_config.json and analytics.jsonl "
                   "(default: the user's data folder; none when recording or replaying)");
    app.add_option("--size", size, "window size in points, WIDTHxHEIGHT (default 540x960)");
    std::string safeArea;
    app.add_option("--safe-area", safeArea,
                   "TOP,BOTTOM: insets in window points the interface keeps clear of, as a phone's notch "
                   "and system bar (default 0,0)");
    app.add_flag("--no-vsync", noVsync, "present frames as fast as they are drawn");
    app.add_option("--msaa", options.msaa, "samples per pixel of the window where the GL offers them (default 0: none)")
        ->check(CLI::IsMember({0, 2, 4, 8}));
    app.add_option("--screenshot", shot, "SECONDS FILE: save the frame at that game time and exit")->expected(2);
    app.add_option("--bench", options.benchSeconds,
                   "measure frames for that many game seconds and exit (with --replay: once it has played)");
    app.add_option("--record", options.recordPath, "write the input events to a replay file (store in memory unless --store)");
    app.add_option("--replay", options.replayPath, "play a replay file, print its state hash, then hand over");
    std::string galleryScript;
    app.add_option("--gallery", options.galleryDir,
                   "play the gallery and save one PNG per screen into DIR (made when missing), then exit");
    app.add_option("--gallery-script", galleryScript, "with --gallery: a runner script to play instead of the built-in one")
        ->check(CLI::ExistingFile);
    bool noAds = false, verbose = false;
    app.add_flag("--no-ads", noAds, "no ads (by default the stand-in ad network plays test ads unless settings.json "
                                    "has a deployment key)");
    app.add_flag("--verbose", verbose, "write every log line to the console, the game's diagnostics included");
    CLI11_PARSE(app, argc, argv);
    Log::SetEchoLevel(verbose ? LogLevel::DEBUG : LogLevel::WARNING);
    if (!galleryScript.empty() && options.galleryDir.empty()) {
        std::cerr << "krimble: --gallery-script goes with --gallery DIR\n";
        return 2;
    }

    if (!options.host.assetsPack.empty()) {
        // Through SDL_RWops, the way the phone reads the pack from its package.
        std::string error;
        auto pack = OpenRwopsArchive(options.host.assetsPack, error);
        if (!pack || !UseAssetsPack(std::move(pack), options.host.assetsPack, error)) {
            std::cerr << "krimble: --assets-pack " << error << "\n";
            return 2;
        }
    }
    std::string error;
    if (!size.empty() && !ParseScreenSize(size, options.width, options.height, error)) {
        std::cerr << "krimble: --size " << error << "\n";
        return 2;
    }
    if (!safeArea.empty() && !ParseSafeArea(safeArea, options.safeTop, options.safeBottom, error)) {
        std::cerr << "krimble: --safe-area " << error << "\n";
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
    if (!options.galleryDir.empty()) {
        if (galleryScript.empty()) options.galleryScript = std::string(GalleryScript());
        else {
            const FileRead text = ReadFile(galleryScript, kMaxScriptBytes);
            if (!text.ok()) {
                std::cerr << "krimble: cannot read the gallery script " << text.error() << "\n";
                return 2;
            }
            options.galleryScript = text.bytes;
        }
    }
    const bool reproducible = !options.recordPath.empty() || !options.replayPath.empty() || !options.galleryDir.empty();
    if (!options.replayPath.empty() && app.count("--seed") == 0) {
        // The seed comes from the replay unless given.
        Replay header;
        std::string error;
        if (LoadReplay(options.replayPath, header, error)) options.host.seed = header.header.seed;
    }
    // A run meant to be played back starts from an empty store, as krimble-run's do.
    if (reproducible && options.host.storePath.empty()) options.host.storePath = std::string(KeyValueStore::kMemoryPath);
    options.host.dataFolder = !dataFolder.empty() ? dataFolder : reproducible ? std::string() : UserDataFolder();
    // A run meant to be played back has the runner's ads (those of its data folder, if any), so
    // that both runs see the same; any other run can try every rewarded flow on test ads.
    options.host.adAccount = noAds ? AdAccount::NONE : reproducible ? AdAccount::DEPLOYMENT : AdAccount::TEST_UNLESS_DEPLOYED;
    // Screenshots, benchmarks and the gallery are for looking at, not listening to.
    options.sound = options.screenshotAt < 0 && options.benchSeconds <= 0 && options.galleryDir.empty();

    if (!HasDisplay() && !options.galleryDir.empty()) {
        std::cerr << "krimble: the gallery draws in a window and there is no display (try xvfb-run)\n";
        return 2;
    }
    if (!HasDisplay()) {
        std::cout << "krimble: no display (DISPLAY and WAYLAND_DISPLAY are unset); running krimble-run headless instead\n";
        std::vector<Option> passOn;
        if (!options.host.scenePath.empty()) passOn.push_back({"--scene", options.host.scenePath});
        if (!options.host.assetsDir.empty()) passOn.push_back({"--assets", options.host.assetsDir});
        if (!options.host.assetsPack.empty()) passOn.push_back({"--assets-pack", options.host.assetsPack});
        if (!options.host.storePath.empty()) passOn.push_back({"--store", options.host.storePath});
        if (!dataFolder.empty()) passOn.push_back({"--data", dataFolder});
        if (app.count("--seed")) passOn.push_back({"--seed", std::to_string(options.host.seed)});
        return ExecHeadless(passOn);
    }
    return DesktopApp(std::move(options)).Run();
}
