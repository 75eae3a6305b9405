#pragma once
// One running tween as the TweenModule keeps it. Game code holds a Tweener handle instead.

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace krimble {

class Component;
class GameObject;

enum class LoopType { RESTART, YOYO };

/// Writes the tweened value at an eased fraction (0 = start, 1 = target; may overshoot).
using TweenApply = std::function<void(float eased)>;
/// Called once when the tween starts (after its delay): reads the start value and returns the
/// writer. `relative` adds the target to the start; `from` swaps start and target.
using TweenBegin = std::function<TweenApply(bool relative, bool from)>;

struct TweenState {
    std::uint64_t id = 0;
    TweenBegin begin;
    TweenApply apply;
    /// The tween dies with this object, and with this component when set.
    GameObject* targetObject = nullptr;
    Component* targetComponent = nullptr;

    float duration = 1.f;
    float delay = 0.f;
    Ease ease = Ease::OUT_QUAD;
    std::shared_ptr<const AnimationCurve> curve;
    int flashes = kDefaultFlashes;
    /// Cycles to play; -1 repeats for ever.
    int loops = 1;
    LoopType loopType = LoopType::RESTART;
    bool relative = false;
    bool from = false;
    bool unscaled = false;
    /// Removed once complete; otherwise kept (paused at its end) for Rewind/Restart.
    bool autoKill = true;
    std::string stringId;
    std::function<void()> onStart, onUpdate, onComplete;

    double delayLeft = 0.0;
    double elapsed = 0.0;
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool killed = false;

    bool playing() const { return !killed && !paused && !complete; }
};

}  // namespace krimble
