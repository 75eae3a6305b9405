#pragma once
// Advances every enabled Animator on an active object once per frame, in the timers phase.

#include "platform/core/engine_module.h"

#include <vector>

namespace krimble {

class Animator;
class Engine;

class AnimatorModule : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::ANIMATION;
    explicit AnimatorModule(Engine&) {}
    void Add(Animator* a);
    void Remove(Animator* a);
    void OnTimers(float dt, float unscaledDt) override;
    void OnRelaunch() override { animators_.clear(); }

private:
    std::vector<Animator*> animators_;
};

}  // namespace krimble
