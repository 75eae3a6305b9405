// A whole case headless (the autoplay bot from the menu to the next load), as a multiple of real
// time; and the peak memory of an autoplay run of 20 cases.

#include "autoplay.h"
#include "headless_game.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

namespace krimble::bench {
namespace {

void BM_WholeCase(benchmark::State& state) {
    auto host = LaunchGame();
    if (!host) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Autoplay bot(*host, AutoplayOptions{});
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
}
BENCHMARK(BM_WholeCase)->Unit(benchmark::kMillisecond);

// Last in the file, so that ru_maxrss is this process's peak after everything before it too;
// run it alone (--benchmark_filter=PeakMemory) for the figure of an autoplay run by itself.
void BM_AutoplayPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto host = LaunchGame();
        if (!host) {
            state.SkipWithError("the scene does not load");
            return;
        }
        Autoplay bot(*host, AutoplayOptions{});
        for (int i = 0; i < 20; ++i) bot.PlayCase();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_AutoplayPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace krimble::bench
