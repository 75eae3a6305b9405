#pragma once
// Easing of rotations by a factor, as the body step and the ice cream use it.

#include "platform/core/math.h"

namespace krimble {

/// Normalised linear interpolation from `a` to `b`, the shorter way round, with `t` clamped to
/// [0, 1]. Cheaper than Slerp and what the joints' per-step easing is defined by.
inline Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = mathf::Clamp01(t);
    const Quaternion target = glm::dot(a, b) < 0.f ? -b : b;
    const Quaternion mixed = a * (1.f - t) + target * t;
    const float len = glm::length(mixed);
    return len > 0.f ? mixed / len : b;
}

}  // namespace krimble
