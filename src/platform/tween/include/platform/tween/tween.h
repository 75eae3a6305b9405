#pragma once
// Making tweens. Each call returns a Tweener to chain set-up on:
//   Tween::Move(transform, target, 0.4f).SetEase(Ease::OUT_BOUNCE).SetDelay(0.2f).OnComplete(fn);
//   Tween::Int([&] { return coins; }, [&](int v) { coins = v; }, 250, 1.f, gameObject());
//
// Defaults: ease OUT_QUAD (punches LINEAR), one cycle, game time, removed when complete. A
// tween reads its start value when it starts, after its delay. It dies with its target object
// (and, when given, its target component); value tweens without a target live until they
// complete or are killed, so their getter and setter must stay valid that long.

#include "platform/core/math.h"
#include "platform/tween/tween_value.h"
#include "platform/tween/tweener.h"

#include <functional>

namespace krimble {

class Camera;
class Component;
class GameObject;
class Light;
class Material;
class Renderer;
class SpriteRenderer;
class Transform;

class Tween {
public:
    // Values through a getter and a setter ------------------------------------------------------
    /// Any tweenable value (float, int, Vector2/3/4, Quaternion, Color); state `T` explicitly.
    template <tween_detail::Tweenable T>
    static Tweener Value(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
                         GameObject* target = nullptr, Component* targetComponent = nullptr) {
        TweenBegin begin = [get = std::move(get), set = std::move(set), to](bool relative, bool from) -> TweenApply {
            const T current = get();
            const T goal = relative ? tween_detail::Offset(current, to) : to;
            const T a = from ? goal : current;
            const T b = from ? current : goal;
            return [set, a, b](float e) { set(tween_detail::Mix(a, b, e)); };
        };
        return Custom(std::move(begin), duration, target, targetComponent);
    }
    static Tweener Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                         GameObject* target = nullptr);
    static Tweener Float(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                         Component* target);
    /// Rounds to the nearest integer at every update.
    static Tweener Int(std::function<int()> get, std::function<void(int)> set, int to, float duration,
                       GameObject* target = nullptr);
    static Tweener Int(std::function<int()> get, std::function<void(int)> set, int to, float duration,
                       Component* target);
    /// The most general tween: `begin` reads the start and returns the writer (see TweenBegin).
    static Tweener Custom(TweenBegin begin, float duration, GameObject* target, Component* targetComponent = nullptr);

    // Transforms ------------------------------------------------------------------------------
    static Tweener Move(Transform* t, const Vector3& to, float duration);
    static Tweener LocalMove(Transform* t, const Vector3& to, float duration);
    static Tweener MoveX(Transform* t, float to, float duration);
    static Tweener MoveY(Transform* t, float to, float duration);
    static Tweener MoveZ(Transform* t, float to, float duration);
    static Tweener LocalMoveX(Transform* t, float to, float duration);
    static Tweener LocalMoveY(Transform* t, float to, float duration);
    static Tweener LocalMoveZ(Transform* t, float to, float duration);
    /// To the rotation of these Euler angles (degrees), the shortest way.
    static Tweener Rotate(Transform* t, const Vector3& eulerAngles, float duration);
    static Tweener LocalRotate(Transform* t, const Vector3& eulerAngles, float duration);
    static Tweener Rotate(Transform* t, const Quaternion& to, float duration);
    /// Local scale.
    static Tweener Scale(Transform* t, const Vector3& to, float duration);
    static Tweener Scale(Transform* t, float uniform, float duration);

    /// Shakes the local value away from its start by `punch` and back: `vibrato` swings that die
    /// out linearly over the duration; `elasticity` 0..1 scales the swings past the start. Ends
    /// exactly at the start value.
    static Tweener PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                                 float elasticity = 1.f);
    static Tweener PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                              float elasticity = 1.f);
    /// `punch` in Euler degrees, turned in the object's local frame.
    static Tweener PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                                 float elasticity = 1.f);

    // Presentation ------------------------------------------------------------------------------
    static Tweener FieldOfView(Camera* camera, float to, float duration);
    static Tweener SpriteColor(SpriteRenderer* sprite, const Color& to, float duration);
    static Tweener SpriteFade(SpriteRenderer* sprite, float alpha, float duration);
    /// The renderer's own material (copied on first use, so other renderers keep theirs).
    static Tweener MaterialColor(Renderer* renderer, const Color& to, float duration);
    static Tweener MaterialFade(Renderer* renderer, float alpha, float duration);
    /// A material asset: every renderer that shares it changes. Lives as long as `owner`.
    static Tweener MaterialColor(Material* material, const Color& to, float duration, GameObject* owner);
    static Tweener LightIntensity(Light* light, float to, float duration);
    static Tweener LightColor(Light* light, const Color& to, float duration);

    // Control ---------------------------------------------------------------------------------
    /// Kills every tween of the object (its components' included); returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static int Kill(Transform* target, bool complete = false);
    /// Kills the tweens aimed at that component only.
    static int Kill(Component* target, bool complete = false);
    static void KillAll();
    /// Whether a tween of the object (or component) is playing.
    static bool IsTweening(GameObject* target);
    static bool IsTweening(Transform* target);
    static bool IsTweening(Component* target);
    /// Live tweens of the current engine.
    static int Count();
};

}  // namespace krimble
