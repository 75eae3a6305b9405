/*
 * Creates tweens and hands them to the current engine's TweenModule, which owns and advances them.
 * Custom builds the state and wraps the id it gets from Add in a handle; the Float and Int
 * overloads go through Value with a getter and a setter. The kill and query calls forward to the
 * same module.
 */
#include "platform/tween/tween.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_module.h"

#include <glm/gtc/quaternion.hpp>

namespace krimble {
namespace {
// Looked up anew on each call, so a tween goes to whichever engine is current at that moment.
TweenModule& Module() { return Engine::Current().Module<TweenModule>(); }
}  // namespace

Quaternion tween_detail::Mix(const Quaternion& a, const Quaternion& b, float e) {
    // b and -b are the same rotation; taking the one with a non-negative dot product makes the
    // blend follow the shorter arc.
    const Quaternion bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, e));
}

Tweener Tween::Custom(TweenBegin begin, float duration, GameObject* target, Component* targetComponent) {
    auto s = std::make_unique<TweenState>();
    s->begin = std::move(begin);
    // A zero or negative duration becomes 0, which TweenModule::Show treats as already being at
    // the end.
    s->duration = duration > 0.f ? duration : 0.f;
    s->targetComponent = targetComponent;
    // An explicit object wins. Otherwise the component's own object is used, so killing by object
    // also reaches tweens made for a component.
    s->targetObject = target ? target : (targetComponent ? targetComponent->gameObject() : nullptr);
    return Tweener(Module().Add(std::move(s)));
}

Tweener Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                     GameObject* target) {
    return Value<float>(std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration, target);
}

Tweener Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                     Component* target) {
    return Value<float>(std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, duration, nullptr,
                        target);
}

Tweener Tween::Int(std::function<int()> get, std::function<void(int)> set, int to, float duration, GameObject* target) {
    return Value<int>(std::move(get), [set = std::move(set)](const int& v) { set(v); }, to, duration, target);
}

Tweener Tween::Int(std::function<int()> get, std::function<void(int)> set, int to, float duration, Component* target) {
    return Value<int>(std::move(get), [set = std::move(set)](const int& v) { set(v); }, to, duration, nullptr, target);
}

int Tween::Kill(GameObject* target, bool complete) { return Module().Kill(target, complete); }
// Means every tween filed under the transform's game object, not just those that move it.
int Tween::Kill(Transform* target, bool complete) { return target ? Kill(target->gameObject, complete) : 0; }
int Tween::Kill(Component* target, bool complete) { return Module().Kill(target, complete); }
void Tween::KillAll() { Module().KillAll(); }
bool Tween::IsTweening(GameObject* target) { return target && Module().IsTweening(target); }
bool Tween::IsTweening(Transform* target) { return target && IsTweening(target->gameObject); }
bool Tween::IsTweening(Component* target) { return target && Module().IsTweening(target); }
int Tween::Count() { return Module().count(); }

}  // namespace krimble
