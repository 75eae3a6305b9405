// krimble-run: the game headless, driven by a script (see platform/runner/runner.h).
//
//   krimble-run [--scene FILE] [--assets DIR|--assets-pack FILE] [--store FILE|:memory:] [--seed N] [--fps N]
//               [--screen WxH] [--safe-area TOP,BOTTOM] SCRIPT
//   krimble-run ... --record FILE SCRIPT   (also writes the run's input events as a replay)
//   krimble-run ... --replay FILE          (plays a replay, then prints the state hash)
//   krimble-run --check-scene FILE
//   krimble-run --store FILE --print-store   (the store as the next start finds it, one line)
//   krimble-run --autoplay N [--seed S] [--report DIR] [--offers take|decline] [--no-upgrades]
//                [--record FILE] [--ledger FILE]
//                [--ads fill|no-fill|load-fails|display-fails|no-key|offline|slow]
//   krimble-run                      (no script: plays a few seconds and reports)
//
// Exit codes: 0; 1 a failed expectation or a scene that does not load; 2 a script or option error;
// 3 the store is in use by another process of the game.

#include "autoplay_run.h"
#include "game_host.h"
#include "runner_hooks.h"
#include "platform/core/codec.h"
#include "platform/core/core.h"
#include "platform/core/state_hash.h"
#include "platform/input/input_module.h"
#include "platform/render/assets.h"
#include "platform/runner/replay.h"
#include "platform/runner/runner.h"
#include "platform/scene/scene_file.h"
#include "platform/core/files.h"
#include "platform/pack/pack_files.h"
#include "platform/store/key_value_store.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

using namespace krimble;

namespace {

int Summary(GameHost& host, double seconds) {
    host.Launch();
    Engine& e = *host.engine();
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) e.Tick(1.0 / 60);
    std::cout << "krimble-run: scene '" << e.activeScene() << "' from " << host.options().scenePath << "\n"
              << "  " << e.objectCount() << " objects, " << frames << " frames, " << Time::time()
              << " s of game time\n"
              << "  store: " << KeyValueStore::Default().Path() << "\n"
              << "  run a script with: krimble-run SCRIPT (see README.md)\n";
    return 0;
}

int PlayReplay(GameHost& host, const std::string& path) {
    Replay replay;
    std::string error;
    if (!LoadReplay(path, replay, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    for (const ReplayStoreValue& v : replay.store) KeyValueStore::Default().Set(v.key, v.value);
    host.Launch();
    Engine& e = *host.engine();
    auto& input = e.Module<InputModule>();
    std::size_t next = 0;
    while (e.time().frameCount < replay.endFrame) {
        const std::int64_t frame = e.time().frameCount + 1;
        for (; next < replay.entries.size() && replay.entries[next].frame <= frame; ++next)
            input.Push(replay.entries[next].event);
        e.Tick(1.0 / replay.header.fps);
    }
    std::cout << Json{{"replay", path}, {"frames", e.time().frameCount}, {"hash", StateHashText(e)}}.dump() << "\n";
    return 0;
}

constexpr int kStoreInUse = 3;

// "key=value" pairs sorted by key, separated by spaces: the store's test trace uses the same
// form, so that a state can be compared with a traced one as text.
std::string StoreLine(const KeyValueStore& store) {
    std::string line;
    for (const auto& [key, value] : store.Entries()) {
        if (!line.empty()) line += ' ';
        line += key + '=' + std::to_string(value);
    }
    return line;
}

// Headless, nobody sees a notice: the first time progress stops being saved, one line says so.
// A problem found as the store opened has already had its line.
void TellOnceWhenSavingFails() {
    static bool told = false;
    told = !KeyValueStore::Default().SaveProblem().empty();
    KeyValueStore::OnSaveProblemChanged([](const std::string& problem) {
        if (problem.empty() || told) return;
        told = true;
        std::cerr << "krimble-run: progress can't be saved right now: " << problem << "\n";
    });
}

}  // namespace

int main(int argc, char** argv) {
    krimble::RegisterAllComponents();
    CLI::App app{"Krimble, headless"};
    HostOptions options;
    std::string script, checkScene;
    int fps = 60;
    double demoSeconds = 5;
    app.add_option("--scene", options.scenePath, "scene file (default: scenes/office.json under the assets folder)");
    auto* assets = app.add_option("--assets", options.assetsDir,
                                  "assets folder (default: $KRIMBLE_ASSETS, the scene's ../, the installed assets, "
                                  "the source tree's)")
                       ->check(CLI::ExistingDirectory);
    app.add_option("--assets-pack", options.assetsPack, "read the assets from this packed archive (the build's assets.pak)")
        ->excludes(assets);
    app.add_option("--store", options.storePath, "progress store file, or :memory:");
    app.add_option("--seed", options.seed, "random seed");
    app.add_option("--fps", fps, "frames per simulated second")->check(CLI::Range(1, 1000));
    std::string screen, safeArea;
    app.add_option("--screen", screen, "the screen's size in pixels, WIDTHxHEIGHT (default 1080x1920)");
    app.add_option("--safe-area", safeArea, "TOP,BOTTOM: insets in pixels the interface keeps clear of (default 0,0)");
    app.add_option("--check-scene", checkScene, "validate a scene file and exit");
    app.add_option("--seconds", demoSeconds, "without a script: seconds to play");
    std::string dataFolder;
    app.add_option("--data", dataFolder,
                   "data folder for settings.json, remote_config.json and analytics.jsonl "
                   "(default: none with a script or replay, else the user's data folder)");
    std::string recordPath, replayPath;
    app.add_option("--record", recordPath, "write the run's input events to a replay file");
    app.add_option("--replay", replayPath, "play a replay file and print the state hash");
    int autoplayCases = 0;
    std::string reportDir, offers = "decline";
    bool noUpgrades = false;
    app.add_option("--autoplay", autoplayCases, "a bot plays N cases and prints a summary")->check(CLI::Range(1, 1000000));
    app.add_option("--report", reportDir, "with --autoplay: write cases.csv and SVG plots to this folder");
    app.add_option("--offers", offers, "with --autoplay: take or decline the side offers")
        ->check(CLI::IsMember({"take", "decline"}));
    app.add_flag("--no-upgrades", noUpgrades, "with --autoplay: never buy upgrades");
    std::string ledger;
    app.add_option("--ledger", ledger, "with --autoplay: append what moves the coins to this file");
    std::string adBehaviour;
    app.add_option("--ads", adBehaviour,
                   "with --autoplay: how the ad network behaves (" + AdBehaviourNames() +
                       "); the bot takes every offer and the run fails on a grant without a displayed view")
        ->check([](const std::string& v) {
            return ParseAdBehaviour(v) ? std::string() : "one of " + AdBehaviourNames();
        });
    bool printStore = false;
    app.add_flag("--print-store", printStore, "print every key of the store as the next start finds it, then exit");
    app.add_option("script", script, "runner script");
    CLI11_PARSE(app, argc, argv);

    {
        std::string error;
        int width = Screen::width(), height = Screen::height(), top = 0, bottom = 0;
        if (!screen.empty() && !ParseScreenSize(screen, width, height, error)) {
            std::cerr << "krimble-run: --screen " << error << "\n";
            return 2;
        }
        if (!safeArea.empty() && !ParseSafeArea(safeArea, top, bottom, error)) {
            std::cerr << "krimble-run: --safe-area " << error << "\n";
            return 2;
        }
        Screen::SetSize(width, height);
        Screen::SetSafeArea(top, bottom);
    }
    if (!options.assetsPack.empty()) {
        std::string error;
        auto pack = OpenArchiveFile(options.assetsPack, error);
        if (!pack || !UseAssetsPack(std::move(pack), options.assetsPack, error)) {
            std::cerr << "krimble-run: --assets-pack " << error << "\n";
            return 2;
        }
    }
    if (!checkScene.empty()) {
        Assets::SetRoot(options.assetsPack.empty() ? ResolveAssetsRoot(options.assetsDir, checkScene) : options.assetsPack);
        const auto problems = CheckSceneFile(checkScene);
        for (const auto& p : problems) std::cerr << p << "\n";
        if (problems.empty()) std::cout << checkScene << ": ok\n";
        return problems.empty() ? 0 : 1;
    }

    Log::SetEchoLevel(LogLevel::WARNING);
    if (printStore) {
        if (options.storePath.empty()) options.storePath = KeyValueStore::DefaultPath();
        KeyValueStore::OpenDefault(options.storePath);
        if (KeyValueStore::Default().InUseElsewhere()) return kStoreInUse;
        std::cout << StoreLine(KeyValueStore::Default()) << "\n";
        KeyValueStore::SetDefault(KeyValueStore());
        return 0;
    }
    Replay header;
    if (!replayPath.empty()) {
        // The seed comes from the replay unless given.
        std::string error;
        if (LoadReplay(replayPath, header, error) && app.count("--seed") == 0) options.seed = header.header.seed;
    }
    if ((!script.empty() || !replayPath.empty() || autoplayCases > 0) && options.storePath.empty())
        options.storePath = std::string(KeyValueStore::kMemoryPath);
    options.dataFolder = !dataFolder.empty() ? dataFolder
                         : (script.empty() && replayPath.empty() && autoplayCases == 0) ? UserDataFolder()
                                                                  : std::string();
    GameHost host(options);
    // The store's own error line has said which process holds it.
    if (KeyValueStore::Default().InUseElsewhere()) return kStoreInUse;
    TellOnceWhenSavingFails();
    std::vector<std::string> problems;
    if (!host.Prepare(problems)) {
        for (const auto& p : problems) std::cerr << p << "\n";
        return 1;
    }
    if (!replayPath.empty()) {
        Log::SetEcho(false);  // the game's own diagnostic lines would bury the result line
        return PlayReplay(host, replayPath);
    }

    AutoplayOptions autoplay;
    autoplay.takeOffers = offers == "take";
    autoplay.buyUpgrades = !noUpgrades;
    autoplay.ledgerPath = ledger;
    const auto ads = adBehaviour.empty() ? std::nullopt : ParseAdBehaviour(adBehaviour);
    ReplayWriter recorder;
    if (!recordPath.empty()) {
        if (autoplayCases > 0 && (ads || autoplay.takeOffers)) {
            // A replay holds the input and the seed, not how the ad network behaved.
            std::cerr << "krimble-run: --record does not go with --ads or --offers take\n";
            return 2;
        }
        const int recordFps = autoplayCases > 0 ? static_cast<int>(std::lround(1.0 / autoplay.frameSeconds)) : fps;
        if (!recorder.Open(recordPath, {options.seed, host.sceneName(), recordFps})) {
            std::cerr << "krimble-run: cannot write '" << recordPath << "'\n";
            return 2;
        }
        host.OnLaunch([&recorder](Engine& e) {
            e.Module<InputModule>().SetRecorder(
                [&recorder](const InputEvent& ev, std::int64_t frame) { recorder.Add(frame, ev); });
        });
    }
    auto closeRecorder = [&] {
        if (recorder.isOpen()) recorder.Close(host.engine() ? host.engine()->time().frameCount : 0);
    };

    if (autoplayCases > 0) {
        Log::SetEcho(false);
        const int code = RunAutoplay(host, autoplayCases, autoplay, reportDir, ads);
        if (recorder.isOpen() && host.engine()) {
            // The line a replay of the recording prints, to compare the two.
            Engine& e = *host.engine();
            std::cout << Json{{"recorded", recordPath}, {"frames", e.time().frameCount}, {"hash", StateHashText(e)}}.dump()
                      << "\n";
        }
        closeRecorder();
        return code;
    }
    if (script.empty()) return Summary(host, demoSeconds);


    const FileRead text = ReadFile(script, kMaxScriptBytes);
    if (!text.ok()) {
        std::cerr << "krimble-run: cannot read script " << text.error() << "\n";
        return 2;
    }
    Log::SetEcho(false);
    RunnerHooks hooks = MakeRunnerHooks(host);
    if (recorder.isOpen()) {
        // What the script stores before the launch goes into the replay, so that it replays.
        hooks.storeSet = [set = hooks.storeSet, &recorder, &host](const std::string& key, int value) {
            // A replay carries store values for its start only.
            if (host.engine()) return std::string("store set after launch cannot be recorded in a replay");
            std::string error = set(key, value);
            if (error.empty()) recorder.AddStore(key, value);
            return error;
        };
    }
    Runner runner(std::move(hooks), RunnerOptions{fps}, std::cout);
    const int code = runner.Run(text.bytes);
    closeRecorder();
    return code;
}
