// Tweens of transform properties.

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace krimble {
namespace {

// Has to come before the helpers below, which read t->gameObject right away.
bool Check(Transform* t, const char* what) {
    if (t) return true;
    Log::Error("Tween::{}: no transform given", what);
    return false;
}

// get and set are plain function pointers, so the lambdas handed in must capture nothing. Filing
// the tween under the game object drops it when that object is destroyed, so t is not used after
// that.
Tweener Vector(Transform* t, const Vector3& to, float duration, Vector3 (*get)(Transform&),
               void (*set)(Transform&, const Vector3&)) {
    return Tween::Value<Vector3>([t, get] { return get(*t); }, [t, set](const Vector3& v) { set(*t, v); }, to,
                                 duration, t->gameObject);
}

// Animates one component of the position: axis 0 is x, 1 is y, 2 is z.
Tweener Axis(Transform* t, float to, float duration, int axis, bool world) {
    auto get = [t, axis, world] { return (world ? t->position() : t->localPosition())[axis]; };
    auto set = [t, axis, world](float v) {
        if (world) {
            // The whole vector is read again at each step, so MoveX and MoveY can run together.
            // With p at (1, 2, 3), axis 1 and v 5, it writes (1, 5, 3).
            Vector3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        } else {
            Vector3 p = t->localPosition();
            p[axis] = v;
            t->SetLocalPosition(p);
        }
    };
    return Tween::Float(get, set, to, duration, t->gameObject);
}

// Relative Euler targets add angles, so they are read from the start rotation as angles too.
Tweener Euler(Transform* t, const Vector3& euler, float duration, bool world) {
    TweenBegin begin = [t, euler, world](bool relative, bool from) -> TweenApply {
        // Read when the tween starts, not when it is made, so moves made during the delay count.
        const Quaternion current = world ? t->rotation() : t->localRotation();
        // From angles (0, 30, 0), a relative (0, 90, 0) aims for (0, 120, 0) and an absolute one
        // for (0, 90, 0). The krimble:: is needed because the function being defined hides the
        // other Euler.
        const Quaternion goal = relative ? krimble::Euler(EulerAngles(current) + euler) : krimble::Euler(euler);
        const Quaternion a = from ? goal : current;
        const Quaternion b = from ? current : goal;
        return [t, a, b, world](float e) {
            // Mix sees just the two end rotations and takes the shorter arc, so a relative full
            // turn has equal ends and shows no motion.
            const Quaternion q = tween_detail::Mix(a, b, e);
            if (world) t->SetRotation(q);
            else t->SetLocalRotation(q);
        };
    };
    return Tween::Custom(std::move(begin), duration, t->gameObject);
}

}  // namespace

Tweener Tween::Move(Transform* t, const Vector3& to, float duration) {
    if (!Check(t, "Move")) return {};
    // World space: if the parent moves meanwhile, each step puts the object back on its world
    // path.
    return Vector(t, to, duration, [](Transform& x) { return x.position(); },
                  [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}

Tweener Tween::LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!Check(t, "LocalMove")) return {};
    // Local space: the path is carried along when the parent moves.
    return Vector(t, to, duration, [](Transform& x) { return x.localPosition(); },
                  [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}

Tweener Tween::MoveX(Transform* t, float to, float d) { return Check(t, "MoveX") ? Axis(t, to, d, 0, true) : Tweener{}; }
Tweener Tween::MoveY(Transform* t, float to, float d) { return Check(t, "MoveY") ? Axis(t, to, d, 1, true) : Tweener{}; }
Tweener Tween::MoveZ(Transform* t, float to, float d) { return Check(t, "MoveZ") ? Axis(t, to, d, 2, true) : Tweener{}; }
Tweener Tween::LocalMoveX(Transform* t, float to, float d) {
    return Check(t, "LocalMoveX") ? Axis(t, to, d, 0, false) : Tweener{};
}
Tweener Tween::LocalMoveY(Transform* t, float to, float d) {
    return Check(t, "LocalMoveY") ? Axis(t, to, d, 1, false) : Tweener{};
}
Tweener Tween::LocalMoveZ(Transform* t, float to, float d) {
    return Check(t, "LocalMoveZ") ? Axis(t, to, d, 2, false) : Tweener{};
}

// Angles go through Euler so that a relative target can add them; the Quaternion overload below
// goes through Value.
Tweener Tween::Rotate(Transform* t, const Vector3& e, float d) { return Check(t, "Rotate") ? Euler(t, e, d, true) : Tweener{}; }
Tweener Tween::LocalRotate(Transform* t, const Vector3& e, float d) {
    return Check(t, "LocalRotate") ? Euler(t, e, d, false) : Tweener{};
}

Tweener Tween::Rotate(Transform* t, const Quaternion& to, float duration) {
    if (!Check(t, "Rotate")) return {};
    return Value<Quaternion>([t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, to,
                             duration, t->gameObject);
}

Tweener Tween::Scale(Transform* t, const Vector3& to, float duration) {
    if (!Check(t, "Scale")) return {};
    return Vector(t, to, duration, [](Transform& x) { return x.localScale(); },
                  [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

// A uniform 2 aims for (2, 2, 2); the null check is left to the overload it calls.
Tweener Tween::Scale(Transform* t, float uniform, float duration) { return Scale(t, Vector3(uniform), duration); }

}  // namespace krimble
