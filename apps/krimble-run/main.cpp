// krimble-run: the game headless, driven by a script (see platform/runner/runner.h).
//
//   krimble-run [--scene FILE] [--store FILE|:memory:] [--seed N] [--fps N] SCRIPT
//   krimble-run --check-scene FILE
//   krimble-run                      (no script: plays a few seconds and reports)

#include "game_host.h"
#include "runner_hooks.h"
#include "platform/core/core.h"
#include "platform/runner/runner.h"
#include "platform/scene/scene_file.h"
#include "platform/store/key_value_store.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Krimble, headless"};
    HostOptions options;
    std::string script, checkScene;
    int fps = 60;
    double demoSeconds = 5;
    app.add_option("--scene", options.scenePath, "scene file (default: assets/scenes/office.json)");
    app.add_option("--store", options.storePath, "progress store file, or :memory:");
    app.add_option("--seed", options.seed, "random seed");
    app.add_option("--fps", fps, "frames per simulated second")->check(CLI::Range(1, 1000));
    app.add_option("--check-scene", checkScene, "validate a scene file and exit");
    app.add_option("--seconds", demoSeconds, "without a script: seconds to play");
    app.add_option("script", script, "runner script");
    CLI11_PARSE(app, argc, argv);

    if (!checkScene.empty()) {
        const auto problems = CheckSceneFile(checkScene);
        for (const auto& p : problems) std::cerr << p << "\n";
        if (problems.empty()) std::cout << checkScene << ": ok\n";
        return problems.empty() ? 0 : 1;
    }

    Log::SetEchoLevel(LogLevel::WARNING);
    if (!script.empty() && options.storePath.empty()) options.storePath = std::string(KeyValueStore::kMemoryPath);
    GameHost host(options);
    std::vector<std::string> problems;
    if (!host.Prepare(problems)) {
        for (const auto& p : problems) std::cerr << p << "\n";
        return 1;
    }
    if (script.empty()) return Summary(host, demoSeconds);

    std::ifstream in(script);
    if (!in) {
        std::cerr << "krimble-run: cannot read script '" << script << "'\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    Log::SetEcho(false);
    Runner runner(MakeRunnerHooks(host), RunnerOptions{fps}, std::cout);
    return runner.Run(text.str());
}
