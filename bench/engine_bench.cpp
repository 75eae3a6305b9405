// One Engine::Tick of a 500-object scene with 200 components, and starting and resuming
// 1000 sequences.

#include "platform/core/core.h"

#include <benchmark/benchmark.h>

using namespace krimble;

namespace {

// Both callbacks write the transform, so a tick pays for a variable-step move along x as well as a
// fixed-step move along y.
class BenchMover : public Component {
    KRIMBLE_COMPONENT(BenchMover)
public:
    float speed = 1;
    void Update() override { transform()->SetLocalPosition(transform()->localPosition() + Vector3(speed * Time::deltaTime(), 0, 0)); }
    void FixedUpdate() override { transform()->SetLocalPosition(transform()->localPosition() + Vector3(0, 0.001f, 0)); }
};

class BenchHost : public Component {
    KRIMBLE_COMPONENT(BenchHost)
public:
    int done = 0;
    // Never finishes by itself: each resume adds one to `done` and waits again, so the number of
    // live sequences stays constant until they are stopped.
    Sequence Loop() {
        for (;;) {
            co_await NextFrame();
            ++done;
        }
    }
};

// 50 groups of one root and nine children make the 500 objects. Even `c` gives five movers per
// group, so the cap of 200 is reached after 40 groups and the last ten carry none.
void BuildOffice(Engine& e) {
    int components = 0;
    for (int r = 0; r < 50; ++r) {
        GameObject* root = e.CreateObject("Group" + std::to_string(r));
        for (int c = 0; c < 9; ++c) {
            GameObject* o = e.CreateObject("Item" + std::to_string(c), root->transform());
            if (components < 200 && (c % 2 == 0)) {
                o->AddComponent<BenchMover>();
                ++components;
            }
        }
    }
}

void BM_TickScene500(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    engine.RegisterScene("office", BuildOffice);
    engine.LoadSceneNow("office");
    // An untimed first frame keeps one-off work after the load out of the measurement.
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_TickScene500);

void BM_Start1000Sequences(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("s", [](Engine&) {});
    engine.LoadSceneNow("s");
    auto* host = GameObject::Create("Host")->AddComponent<BenchHost>();
    for (auto _ : state) {
        // The timed part covers creating each coroutine as well as handing it to the host.
        for (int i = 0; i < 1000; ++i) host->StartSequence(host->Loop());
        // Stopping is left out of the timing, but must happen every iteration, or the host would
        // gain another 1000 endless sequences each time.
        state.PauseTiming();
        host->StopAllSequences();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start1000Sequences);

void BM_Resume1000Sequences(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene("s", [](Engine&) {});
    engine.LoadSceneNow("s");
    auto* host = GameObject::Create("Host")->AddComponent<BenchHost>();
    for (int i = 0; i < 1000; ++i) host->StartSequence(host->Loop());
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);  // every frame resumes all 1000
}
BENCHMARK(BM_Resume1000Sequences);

}  // namespace

int main(int argc, char** argv) {
    // Both types are local to this file, so its own main registers them before any benchmark adds
    // one.
    krimble::ComponentRegistry::Register<BenchMover>();
    krimble::ComponentRegistry::Register<BenchHost>();
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever remains is a mistyped option
    // and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
