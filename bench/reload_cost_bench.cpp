// What a scene reload costs beyond building the scene, and how it grows with the scene, with the
// progress on a store file as the game keeps it (each load's durability pass runs on the store's
// worker; the frames do not wait for it, and neither do the timings):
//   - BM_ReloadAgainstBuild: the reload (teardown, build, awake and start, the first frame)
//     against the build from the parsed file alone (objects, fields and contract checks) in a
//     scratch engine, paired in each iteration (`reload_vs_build`, judged against 1.5, and
//     `reload_ms`, judged against 5);
//   - BM_ReloadWith8000StaticColliders: the reload of the scene with 8 000 more objects, each a
//     static box collider, against the reload of the scene alone, paired in each iteration
//     (`ratio`, judged against 3).

#include "bare_sqlite.h"
#include "headless_game.h"
#include "platform/core/files.h"
#include "platform/scene/scene_file.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace krimble::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// Loads `scene` at the end of a frame and runs the new scene's first frame; the seconds it took.
double Reload(Engine& e, const std::string& scene) {
    const auto start = Clock::now();
    SceneManager::LoadScene(scene);
    e.Tick(1.0 / 60);
    e.Tick(1.0 / 60);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    KeyValueStore::Default().WaitForDurability();
    return seconds;
}

/// Builds the file into a scratch engine; the seconds the build took (the teardown is not timed).
double BuildFromParsed(const SceneFile& file) {
    Engine* previous = Engine::CurrentOrNull();
    double seconds = 0;
    {
        Engine scratch;
        scratch.BeginBuild();
        const auto start = Clock::now();
        file.Build(scratch, nullptr);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (GameObject* r : std::vector<GameObject*>(scratch.roots())) scratch.Destroy(r);
        scratch.EndBuild();
    }
    if (previous) previous->MakeCurrent();
    return seconds;
}

void BM_ReloadAgainstBuild(benchmark::State& state) {
    TempFolder folder;
    auto host = LaunchGame(1, folder.File("progress.db"));
    if (!host) {
        state.SkipWithError("the scene does not load");
        return;
    }
    std::vector<std::string> problems;
    const auto file = SceneFile::Cached(GameHost::DefaultScenePath(), problems);
    Engine& e = *host->engine();
    const std::string scene = host->sceneName();
    e.Tick(1.0 / 60);
    std::vector<double> reloads, builds, ratios;
    for (auto _ : state) {
        const double reload = Reload(e, scene);
        const double build = BuildFromParsed(*file);
        reloads.push_back(reload);
        builds.push_back(build);
        ratios.push_back(reload / build);
    }
    state.counters["reload_ms"] = Median(reloads) * 1e3;
    state.counters["build_ms"] = Median(builds) * 1e3;
    state.counters["reload_vs_build"] = Median(ratios);
    state.counters["objects"] = static_cast<double>(e.objectCount());
    host.reset();
    KeyValueStore::SetDefault(KeyValueStore());
}
BENCHMARK(BM_ReloadAgainstBuild)->Unit(benchmark::kMillisecond);

/// The default scene with `count` more roots, each a static box collider, on a grid below the
/// office where nothing reaches them.
std::shared_ptr<const SceneFile> SceneWithColliders(int count) {
    std::string text = R"({"include": ["office.json"], "objects": [)";
    for (int i = 0; i < count; ++i)
        text += fmt::format(R"({}{{"name": "Crate{}", "position": [{}, -50, {}], "components": [)"
                            R"({{"component": "BoxCollider", "size": [0.5, 0.5, 0.5]}}]}})",
                            i ? ", " : "", i, i % 100, i / 100);
    text += "]}";
    std::vector<std::string> problems;
    auto file = SceneFile::FromText(AssetsRoot() + "/scenes/bench_crates.json", text, problems);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty() ? file : nullptr;
}

void BM_ReloadWith8000StaticColliders(benchmark::State& state) {
    TempFolder folder;
    auto host = LaunchGame(1, folder.File("progress.db"));
    const auto crates = SceneWithColliders(8000);
    if (!host || !crates) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Engine& e = *host->engine();
    const std::string office = host->sceneName();
    e.RegisterScene("crates", [crates](Engine& engine) { crates->Build(engine, nullptr); });
    e.Tick(1.0 / 60);
    std::vector<double> plain, withCrates, ratios;
    for (auto _ : state) {
        // Each scene's reload follows a load of the same scene, so that each tears down its own.
        Reload(e, office);
        const double a = std::min(Reload(e, office), Reload(e, office));
        Reload(e, "crates");
        const double b = std::min(Reload(e, "crates"), Reload(e, "crates"));
        plain.push_back(a);
        withCrates.push_back(b);
        ratios.push_back(b / a);
    }
    state.counters["reload_ms"] = Median(plain) * 1e3;
    state.counters["with_crates_ms"] = Median(withCrates) * 1e3;
    state.counters["ratio"] = Median(ratios);
    state.counters["objects"] = static_cast<double>(e.objectCount());
    host.reset();
    KeyValueStore::SetDefault(KeyValueStore());
}
BENCHMARK(BM_ReloadWith8000StaticColliders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace krimble::bench
