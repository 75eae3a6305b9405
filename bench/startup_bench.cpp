// Start-up headless: the store opened, the scene file checked and registered, the engine made,
// the scene loaded and its first frame run.

#include "headless_game.h"

#include <benchmark/benchmark.h>

namespace krimble::bench {
namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto host = LaunchGame();
        if (!host) {
            state.SkipWithError("the scene does not load");
            return;
        }
        host->engine()->Tick(1.0 / 60);
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krimble::bench
