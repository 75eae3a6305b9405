// A whole case headless (the autoplay bot from the menu to the next scene load, the reload
// included) at the game's own 60 frames a second, with the progress store on a file as the game
// keeps it, as a multiple of real time (`x_real_time`, judged against 1000); and the peak memory
// of an autoplay run of 20 cases (`peak_MB`, 10^6 bytes, judged against 32).

#include "autoplay.h"
#include "bare_sqlite.h"
#include "headless_game.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

namespace krimble::bench {
namespace {

AutoplayOptions SixtyFps() {
    AutoplayOptions options;
    options.frameSeconds = 1.0 / 60;
    return options;
}

void BM_WholeCase(benchmark::State& state) {
    TempFolder folder;
    auto host = LaunchGame(1, folder.File("progress.db"));
    if (!host) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Autoplay bot(*host, SixtyFps());
    double real = 0;
    int won = 0, cases = 0;
    const double before = bot.simSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const CaseRecord r = bot.PlayCase();
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        won += r.outcome == CaseOutcome::WON;
        ++cases;
    }
    state.counters["x_real_time"] = real > 0 ? (bot.simSeconds() - before) / real : 0;
    state.counters["sim_s_per_case"] = cases ? (bot.simSeconds() - before) / cases : 0;
    state.counters["won"] = cases ? static_cast<double>(won) / cases : 0;
    host.reset();
    KeyValueStore::SetDefault(KeyValueStore());
}
BENCHMARK(BM_WholeCase)->Unit(benchmark::kMillisecond);

// Last in the file, so that ru_maxrss is this process's peak after everything before it too;
// run it alone (--benchmark_filter=PeakMemory) for the figure of an autoplay run by itself.
void BM_AutoplayPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        TempFolder folder;
        auto host = LaunchGame(1, folder.File("progress.db"));
        if (!host) {
            state.SkipWithError("the scene does not load");
            return;
        }
        Autoplay bot(*host, SixtyFps());
        for (int i = 0; i < 20; ++i) bot.PlayCase();
        host.reset();
        KeyValueStore::SetDefault(KeyValueStore());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in KiB.
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}
BENCHMARK(BM_AutoplayPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krimble::bench
