// One fixed step of the interrogation in the real scene (the finger held on a body zone: the
// touch step, the body step, the meters, the physics sync, the Bullet step and the write-back),
// against the bare Bullet step of the same world, paired in the same iteration so that a drift
// in the machine's speed moves both. `step_vs_bullet` is the ratio the step is judged by. Under
// callgrind (bench/step_instructions.sh) the instructions of the two are counted alone, the
// set-up and the benchmark's own loop left out, for a figure the machine's load does not move.

#include "caseflow/krimble_manager.h"
#include "headless_game.h"
#include "platform/core/component.h"
#include "platform/core/engine_module.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"
#include "suspect/ragdoll_manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KRIMBLE_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define KRIMBLE_COUNT_TOGGLE() ((void)0)
#endif

namespace krimble::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// The game in the interrogation of a returning player's case with the finger down on a zone;
/// null when the flow does not get there.
std::unique_ptr<GameHost> Interrogation() {
    auto host = LaunchGame(1);
    if (!host) return nullptr;
    Engine& e = *host->engine();
    Advance(e, 1);
    KrimbleManager* km = KrimbleManager::instance;
    if (!km) return nullptr;
    km->StartGame();
    Advance(e, 1);
    float x = 0, y = 0;
    const std::string zone = PointOfZone(e, "KAFA_SAG_UST", x, y);
    if (!km->isGameStarted || km->tutorial || !zone.empty()) {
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

/// The clock around the fixed step: the probe component runs first among the FixedUpdates (its
/// object is the first root), the probe module last among the modules' fixed steps.
struct StepClock {
    Clock::time_point start;
    double seconds = 0;
};
StepClock g_stepClock;

class StepStartProbe : public Component {
    KRIMBLE_COMPONENT(StepStartProbe)
public:
    void FixedUpdate() override { g_stepClock.start = Clock::now(); }
};

class StepEndProbe : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::OVERLAY;
    explicit StepEndProbe(Engine&) {}
    void OnFixedStep(float) override {
        g_stepClock.seconds += std::chrono::duration<double>(Clock::now() - g_stepClock.start).count();
    }
};

// Each iteration is one engine frame of exactly one fixed step, then one bare Bullet step of the
// same world (no sync, no write-back; the next engine step carries on from where it left).
void BM_InterrogationFixedStep(benchmark::State& state) {
    auto host = Interrogation();
    if (!host) {
        state.SkipWithError("the case flow does not reach the interrogation");
        return;
    }
    Engine& e = *host->engine();
    GameObject* probe = e.CreateObject("StepStartProbe");
    probe->AddComponent<StepStartProbe>();
    probe->transform()->SetSiblingIndex(0);
    e.Module<StepEndProbe>();
    auto& world = e.Module<PhysicsWorld>().state().world;
    e.Tick(0.02);

    std::vector<double> steps, bullets, ratios;
    for (auto _ : state) {
        HoldMeters();
        g_stepClock.seconds = 0;
        KRIMBLE_COUNT_TOGGLE();
        e.Tick(0.02);
        KRIMBLE_COUNT_TOGGLE();
        const auto b0 = Clock::now();
        KRIMBLE_COUNT_TOGGLE();
        world.stepSimulation(0.02f, 0);
        KRIMBLE_COUNT_TOGGLE();
        const double bullet = std::chrono::duration<double>(Clock::now() - b0).count();
        steps.push_back(g_stepClock.seconds);
        bullets.push_back(bullet);
        ratios.push_back(g_stepClock.seconds / bullet);
    }
    KrimbleManager* km = KrimbleManager::instance;
    state.counters["torture"] = km && km->isTorture ? 1 : 0;
    state.counters["step_us"] = Median(steps) * 1e6;
    state.counters["bullet_us"] = Median(bullets) * 1e6;
    state.counters["step_vs_bullet"] = Median(ratios);
    int awake = 0, bodies = 0;
    for (const auto& r : e.Module<PhysicsWorld>().state().bodies) {
        ++bodies;
        awake += r->body->isActive() ? 1 : 0;
    }
    state.counters["bodies"] = bodies;
    state.counters["awake"] = awake;
    state.counters["pairs"] = world.getPairCache()->getNumOverlappingPairs();
}
BENCHMARK(BM_InterrogationFixedStep)->Unit(benchmark::kMicrosecond);

// The whole frame of one step, and the same frame with time stopped (everything but the step).
void InterrogationFrame(benchmark::State& state, bool withStep) {
    auto host = Interrogation();
    if (!host) {
        state.SkipWithError("the case flow does not reach the interrogation");
        return;
    }
    Engine& e = *host->engine();
    if (!withStep) Time::SetTimeScale(0);
    for (auto _ : state) {
        HoldMeters();
        e.Tick(0.02);
    }
    Time::SetTimeScale(1);
}
void BM_InterrogationFrame(benchmark::State& state) { InterrogationFrame(state, true); }
void BM_InterrogationFrameWithoutStep(benchmark::State& state) { InterrogationFrame(state, false); }
BENCHMARK(BM_InterrogationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterrogationFrameWithoutStep)->Unit(benchmark::kMicrosecond);

// Bare Bullet steps of the interrogation's world one after another, the engine idle.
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
