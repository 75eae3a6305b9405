#pragma once
// Runs every tween of an engine: advanced in the timers phase of each frame by game time (real
// time for tweens that ignore the time scale), so time scale 0 holds them. A tween is removed
// when it completes (unless kept for replay), when it is killed, and when its target object or
// component is destroyed. A relaunch clears every tween.

#include "platform/core/engine_module.h"
#include "platform/tween/tween_state.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace krimble {

class Engine;

class TweenModule : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::TWEENS;
    explicit TweenModule(Engine&) {}

    /// Takes a new tween; it first advances in the next timers pass (the current frame's when
    /// added before it). Returns its id.
    std::uint64_t Add(std::unique_ptr<TweenState> tween);
    /// The live tween of that id, or null (killed, removed, or from another engine). O(1).
    TweenState* Find(std::uint64_t id);

    /// Ends the tween; with `complete` it first jumps to its end and calls OnComplete.
    void Kill(TweenState& t, bool complete);
    /// Jumps to the end of the last cycle and calls OnComplete (an endless loop ends too).
    void Complete(TweenState& t);
    /// Puts the value back to where the animation starts and pauses (start values are kept).
    void Rewind(TweenState& t);
    void Restart(TweenState& t);

    /// Every tween aimed at the object (its components' included), in the order they were made.
    /// O(tweens of the target).
    int Kill(const GameObject* target, bool complete = false);
    /// Every tween aimed at that component. O(tweens of the target).
    int Kill(const Component* target, bool complete = false);
    void KillAll();
    bool IsTweening(const GameObject* target) const;
    bool IsTweening(const Component* target) const;
    /// Live tweens, playing or not.
    int count() const { return static_cast<int>(byId_.size()); }

    void OnTimers(float dt, float unscaledDt) override;
    void OnObjectDestroyed(GameObject& o) override;
    void OnComponentDestroyed(Component& c) override;
    void OnRelaunch() override { KillAll(); }

private:
    void Advance(TweenState& t, float dt);
    void StartNow(TweenState& t);
    void Show(TweenState& t, double elapsed);
    float Eased(const TweenState& t, float linear) const;
    void Finish(TweenState& t);
    void Drop(TweenState& t);
    void Sweep();
    const std::vector<std::uint64_t>* IdsOf(const GameObject* o) const;
    const std::vector<std::uint64_t>* IdsOf(const Component* c) const;
    /// The live tweens of those ids, oldest first.
    std::vector<TweenState*> LiveOf(const std::vector<std::uint64_t>* ids);

    // Killed tweens are freed, and tweens made meanwhile merged, only when the outermost entry
    // point returns: callbacks run inside passes and may kill or make tweens.
    struct Busy {
        explicit Busy(TweenModule& module) : m(module) { ++m.busy_; }
        ~Busy();
        TweenModule& m;
    };

    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::vector<std::unique_ptr<TweenState>> added_;  // made during a pass; merged after it
    std::unordered_map<std::uint64_t, TweenState*> byId_;
    // The live tweens of each target, so that a destroyed object finds its own without a walk
    // over every tween.
    std::unordered_map<const GameObject*, std::vector<std::uint64_t>> byObject_;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byComponent_;
    int busy_ = 0;
    bool anyKilled_ = false;
};

}  // namespace krimble
