/*
 * Implements a handle that keeps a tween's id and looks its state up in the current engine's
 * module on each call. Once the tween is dropped, or there is no engine or module, the setters do
 * nothing and the queries give false or 0. Operations that can run callbacks or write a value go
 * through the module; the rest change the state's fields directly.
 */
#include "platform/tween/tweener.h"

#include "platform/core/engine.h"
#include "platform/tween/tween_module.h"

namespace krimble {

TweenModule* Tweener::ModuleOrNull() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<TweenModule>() : nullptr;
}

// Callers should not keep the pointer, as the state is freed some time after the tween is dropped.
TweenState* Tweener::state() const {
    if (id_ == 0) return nullptr;
    TweenModule* m = ModuleOrNull();
    return m ? m->Find(id_) : nullptr;
}

Tweener& Tweener::SetEase(Ease ease) {
    if (TweenState* s = state()) s->ease = ease;
    return *this;
}

Tweener& Tweener::SetEase(const AnimationCurve& curve) {
    if (TweenState* s = state()) {
        s->ease = Ease::CURVE;
        // A copy, so the caller's curve may change or go away.
        s->curve = std::make_shared<const AnimationCurve>(curve);
    }
    return *this;
}

Tweener& Tweener::SetFlashes(int flashes) {
    if (TweenState* s = state()) s->flashes = flashes > 0 ? flashes : 1;
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    if (TweenState* s = state()) {
        s->delay = seconds > 0.f ? seconds : 0.f;
        // Once started, a new delay takes effect at the next Rewind or Restart.
        if (!s->started) s->delayLeft = s->delay;
    }
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    // Read when the tween starts; later changes do nothing, even after Restart.
    if (TweenState* s = state()) s->relative = relative;
    return *this;
}

Tweener& Tweener::From(bool from) {
    if (TweenState* s = state()) s->from = from;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (TweenState* s = state()) {
        // Any negative count means endless, and 0 becomes 1.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetIgnoreTimeScale(bool ignore) {
    if (TweenState* s = state()) s->unscaled = ignore;
    return *this;
}

Tweener& Tweener::SetAutoKill(bool autoKill) {
    // With autoKill off, a completed tween can still be found and restarted.
    if (TweenState* s = state()) s->autoKill = autoKill;
    return *this;
}

Tweener& Tweener::SetId(std::string id) {
    if (TweenState* s = state()) s->stringId = std::move(id);
    return *this;
}

Tweener& Tweener::OnStart(std::function<void()> f) {
    if (TweenState* s = state()) s->onStart = std::move(f);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> f) {
    if (TweenState* s = state()) s->onUpdate = std::move(f);
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> f) {
    if (TweenState* s = state()) s->onComplete = std::move(f);
    return *this;
}

void Tweener::Kill(bool complete) {
    // A non-null state proves that the module exists, so the result needs no check.
    if (TweenState* s = state()) ModuleOrNull()->Kill(*s, complete);
}

void Tweener::Complete() {
    if (TweenState* s = state()) ModuleOrNull()->Complete(*s);
}

void Tweener::Pause() {
    if (TweenState* s = state()) s->paused = true;
}

void Tweener::Play() {
    if (TweenState* s = state()) s->paused = false;
}

void Tweener::Rewind() {
    if (TweenState* s = state()) ModuleOrNull()->Rewind(*s);
}

void Tweener::Restart() {
    if (TweenState* s = state()) ModuleOrNull()->Restart(*s);
}

bool Tweener::IsActive() const { return state() != nullptr; }

bool Tweener::IsPlaying() const {
    const TweenState* s = state();
    return s && s->playing();
}

bool Tweener::IsComplete() const {
    const TweenState* s = state();
    // With autoKill on, this is false again after onComplete has run, as the state is no longer
    // found.
    return s && s->complete;
}

float Tweener::Elapsed() const {
    const TweenState* s = state();
    return s ? static_cast<float>(s->elapsed) : 0.f;
}

}  // namespace krimble
