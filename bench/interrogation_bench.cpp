// One fixed step of the interrogation in the real scene (the finger on a body zone: the touch
// step, the body step, the meters, then the Bullet step), against the bare Bullet step of the
// same world, in the same run.

#include "caseflow/krimble_manager.h"
#include "headless_game.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

#include <benchmark/benchmark.h>

namespace krimble::bench {
namespace {

/// The game in the interrogation with the finger down on a zone; null when the flow does not
/// get there.
std::unique_ptr<GameHost> Interrogation() {
    // A new player's first case: the first-case panel's control starts it, with no customer to
    // wait for.
    auto host = LaunchGame(0);
    if (!host) return nullptr;
    Engine& e = *host->engine();
    Advance(e, 2);
    if (!PressBound(e, "KrimbleManager", "StartGame")) {
        std::fprintf(stderr, "no StartGame control\n");
        return nullptr;
    }
    Advance(e, 1);
    KrimbleManager* km = KrimbleManager::instance;
    float x = 0, y = 0;
    const std::string zone = PointOfZone(e, "KAFA_SAG_UST", x, y);
    if (!km || !km->isGameStarted || !zone.empty()) {
        std::fprintf(stderr, "no interrogation: %s\n", zone.c_str());
        return nullptr;
    }
    e.Module<InputModule>().PointerDown(x, y);
    e.Tick(0.02);
    return host;
}

/// Holds both meters mid-range so that the step never confesses nor breaks free.
void HoldMeters() {
    KrimbleManager::instance->tortureDeger = 0.3f;
    KrimbleManager::instance->sliderDeger = 0.2f;
}

void BM_InterrogationFixedStep(benchmark::State& state) {
    auto host = Interrogation();
    if (!host) {
        state.SkipWithError("the case flow does not reach the interrogation");
        return;
    }
    Engine& e = *host->engine();
    for (auto _ : state) {
        HoldMeters();
        e.Tick(0.02);  // one frame of exactly one fixed step
    }
    state.counters["torture"] = KrimbleManager::instance->isTorture ? 1 : 0;
}
BENCHMARK(BM_InterrogationFixedStep)->Unit(benchmark::kMicrosecond);

// The same frame with time stopped: everything but the fixed step, so that the step's own cost is
// BM_InterrogationFixedStep minus this.
void BM_InterrogationFrameWithoutStep(benchmark::State& state) {
    auto host = Interrogation();
    if (!host) {
        state.SkipWithError("the case flow does not reach the interrogation");
        return;
    }
    Engine& e = *host->engine();
    Time::SetTimeScale(0);
    for (auto _ : state) {
        HoldMeters();
        e.Tick(0.02);
    }
    Time::SetTimeScale(1);
}
BENCHMARK(BM_InterrogationFrameWithoutStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    auto host = Interrogation();
    if (!host) {
        state.SkipWithError("the case flow does not reach the interrogation");
        return;
    }
    auto& world = host->engine()->Module<PhysicsWorld>().state().world;
    for (auto _ : state) world.stepSimulation(0.02f, 0);
    state.counters["objects"] = host->engine()->Module<PhysicsWorld>().objectCount();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace krimble::bench
