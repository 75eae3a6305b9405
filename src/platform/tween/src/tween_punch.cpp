// Punch tweens: a decaying shake around the start value.

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

#include <cmath>

namespace krimble {
namespace {

// Offset at progress t: `vibrato` half-swings under a linearly falling envelope, so t = 0 and
// t = 1 both give zero. Swings to the far side of the start are scaled by the elasticity.
Vector3 PunchOffset(const Vector3& punch, float t, int vibrato, float elasticity) {
    const float s = std::sin(mathf::kPi * static_cast<float>(vibrato) * t);
    return punch * ((1.f - t) * (s < 0.f ? s * elasticity : s));
}

enum class PunchKind { POSITION, SCALE, ROTATION };

Tweener Punch(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity, PunchKind kind,
              const char* what) {
    if (!t) {
        Log::Error("Tween::{}: no transform given", what);
        return {};
    }
    vibrato = vibrato > 0 ? vibrato : 1;
    elasticity = mathf::Clamp01(elasticity);
    // Relative and from have no meaning here: the shake is always about the start.
    TweenBegin begin = [=](bool, bool) -> TweenApply {
        const Vector3 startV = kind == PunchKind::SCALE ? t->localScale() : t->localPosition();
        const Quaternion startQ = t->localRotation();
        return [=](float e) {
            const Vector3 off = PunchOffset(punch, mathf::Clamp01(e), vibrato, elasticity);
            switch (kind) {
                case PunchKind::POSITION: t->SetLocalPosition(startV + off); break;
                case PunchKind::SCALE: t->SetLocalScale(startV + off); break;
                case PunchKind::ROTATION: t->SetLocalRotation(startQ * Euler(off)); break;
            }
        };
    };
    return Tween::Custom(std::move(begin), duration, t->gameObject).SetEase(Ease::LINEAR);
}

}  // namespace

Tweener Tween::PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, PunchKind::POSITION, "PunchPosition");
}

Tweener Tween::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, PunchKind::SCALE, "PunchScale");
}

Tweener Tween::PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, PunchKind::ROTATION, "PunchRotation");
}

}  // namespace krimble
