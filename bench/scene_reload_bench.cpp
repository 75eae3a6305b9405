// A reload of the default scene (teardown, build, awake and start, then the first frame) against
// parsing its file alone, in the same run.

#include "bare_sqlite.h"
#include "headless_game.h"
#include "platform/scene/scene_file.h"

#include <benchmark/benchmark.h>

namespace krimble::bench {
namespace {

void BM_SceneReload(benchmark::State& state) {
    auto host = LaunchGame();
    if (!host) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Engine& e = *host->engine();
    e.Tick(1.0 / 60);
    for (auto _ : state) {
        SceneManager::ReloadActive();
        e.Tick(1.0 / 60);  // the load happens at the end of this frame
        e.Tick(1.0 / 60);  // the new scene's first frame
    }
    state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

// The same reload with the progress on a file: each scene load makes the store durable (a
// checkpoint and a checked backup with their syncs) on the store's worker, off these frames;
// with `inFrame` the frames wait for it, as they would if it ran on the main thread.
void ReloadOnFile(benchmark::State& state, bool inFrame) {
    TempFolder folder;
    auto host = LaunchGame(1, folder.File("progress.db"));
    if (!host) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Engine& e = *host->engine();
    e.Tick(1.0 / 60);
    for (auto _ : state) {
        SceneManager::ReloadActive();
        e.Tick(1.0 / 60);
        if (inFrame) KeyValueStore::Default().WaitForDurability();
        e.Tick(1.0 / 60);
        if (!inFrame) {
            state.PauseTiming();
            KeyValueStore::Default().WaitForDurability();
            state.ResumeTiming();
        }
    }
    host.reset();
    KeyValueStore::SetDefault(KeyValueStore());
}
void BM_SceneReloadOnFile(benchmark::State& state) { ReloadOnFile(state, false); }
void BM_SceneReloadOnFileWaitingForDurability(benchmark::State& state) { ReloadOnFile(state, true); }
BENCHMARK(BM_SceneReloadOnFile)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_SceneReloadOnFileWaitingForDurability)->Unit(benchmark::kMillisecond);

// Two frames of the loaded scene: what BM_SceneReload spends beyond the load itself.
void BM_TwoFrames(benchmark::State& state) {
    auto host = LaunchGame();
    if (!host) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Engine& e = *host->engine();
    for (auto _ : state) {
        e.Tick(1.0 / 60);
        e.Tick(1.0 / 60);
    }
}
BENCHMARK(BM_TwoFrames)->Unit(benchmark::kMillisecond);

void BM_SceneParse(benchmark::State& state) {
    const std::string path = GameHost::DefaultScenePath();
    for (auto _ : state) {
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(SceneFile::Parse(path, problems));
    }
}
BENCHMARK(BM_SceneParse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krimble::bench
