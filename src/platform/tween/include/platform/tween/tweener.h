#pragma once
// A handle to one tween, for setting it up in a chain and controlling it later:
//   Tween::Move(t, target, 0.5f).SetEase(Ease::OUT_BOUNCE).SetDelay(0.2f).OnComplete(fn);
// Set-up calls take effect when made before the tween starts (after its delay). Every call on a
// handle whose tween is gone (completed, killed, its target destroyed) does nothing.

#include "platform/tween/tween_state.h"

#include <cstdint>
#include <functional>
#include <string>

namespace krimble {

class TweenModule;

class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::uint64_t id) : id_(id) {}

    Tweener& SetEase(Ease ease);
    /// Eases by a curve read over times 0..1 (value 0 = start, 1 = target).
    Tweener& SetEase(const AnimationCurve& curve);
    /// How many times a FLASH ease shows the target (default kDefaultFlashes).
    Tweener& SetFlashes(int flashes);
    /// Game seconds (real seconds when ignoring the time scale) before the tween starts.
    Tweener& SetDelay(float seconds);
    /// The target is an offset from the start value (rotations: added Euler angles).
    Tweener& SetRelative(bool relative = true);
    /// Runs from the target to the start value.
    Tweener& From(bool from = true);
    /// Cycles to play (-1: for ever); YOYO plays every second cycle backwards.
    Tweener& SetLoops(int loops, LoopType type = LoopType::RESTART);
    /// Advances by real time: runs on while the time scale is 0.
    Tweener& SetIgnoreTimeScale(bool ignore = true);
    /// false keeps the tween after it completes, paused at its end, for Rewind and Restart.
    Tweener& SetAutoKill(bool autoKill);
    Tweener& SetId(std::string id);
    /// When the tween starts (after its delay, once its start value is read).
    Tweener& OnStart(std::function<void()> f);
    /// After every change of the value.
    Tweener& OnUpdate(std::function<void()> f);
    Tweener& OnComplete(std::function<void()> f);

    /// With `complete`, jumps to the end and calls OnComplete first.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    /// Back to the value the animation starts from, paused; Play or Restart runs it again.
    void Rewind();
    void Restart();

    /// The tween still exists (playing, paused or kept after completing).
    bool IsActive() const;
    /// Exists, not paused and not complete (waiting out a delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds into the animation, delay excluded.
    float Elapsed() const;
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

    /// The state behind the handle, or null. For extensions; prefer the calls above.
    TweenState* state() const;

private:
    static TweenModule* ModuleOrNull();
    std::uint64_t id_ = 0;
};

}  // namespace krimble
