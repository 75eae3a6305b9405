// Cost of advancing running tweens: one frame with 1000 tweens.

#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_module.h"

#include <benchmark/benchmark.h>

namespace krimble {
namespace {

// A mix of what a busy scene runs: moves, rotations, scale punches and value tweens, spread over
// 100 objects. Infinite yoyo loops keep all of them running for the whole benchmark.
void Setup(Engine& engine, std::vector<float>& values) {
    engine.RegisterScene("bench", [&](Engine& e) {
        for (int i = 0; i < 100; ++i) e.CreateObject("O" + std::to_string(i));
    });
    engine.LoadSceneNow("bench");
    values.assign(250, 0.f);
    const auto& roots = engine.roots();
    for (int i = 0; i < 1000; ++i) {
        Transform* t = roots[static_cast<std::size_t>(i % 100)]->transform();
        Tweener tw;
        switch (i % 4) {
            case 0: tw = Tween::Move(t, {1, 2, 3}, 2.f); break;
            case 1: tw = Tween::Rotate(t, Vector3(0, 90, 0), 2.f); break;
            case 2: tw = Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 2.f); break;
            default: {
                float* v = &values[static_cast<std::size_t>(i / 4)];
                tw = Tween::Float([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 2.f, t->gameObject);
            }
        }
        tw.SetLoops(-1, LoopType::YOYO).SetEase(i % 3 == 0 ? Ease::OUT_BOUNCE : Ease::OUT_QUAD);
    }
}

void BM_TweenModuleOnTimers(benchmark::State& state) {
    Engine engine;
    std::vector<float> values;
    Setup(engine, values);
    TweenModule& module = engine.Module<TweenModule>();
    engine.Tick(0.016);  // every tween has started
    for (auto _ : state) module.OnTimers(0.016f, 0.016f);
    state.counters["tweens"] = module.count();
}
BENCHMARK(BM_TweenModuleOnTimers);

void BM_EngineTickWith1000Tweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values;
    Setup(engine, values);
    for (auto _ : state) engine.Tick(0.016);
    state.counters["tweens"] = engine.Module<TweenModule>().count();
}
BENCHMARK(BM_EngineTickWith1000Tweens);

}  // namespace
}  // namespace krimble
