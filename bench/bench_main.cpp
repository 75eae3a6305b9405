// The benchmarks' main: every module's components registered, as the apps do at start-up.
#include "game_host.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    krimble::RegisterAllComponents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
