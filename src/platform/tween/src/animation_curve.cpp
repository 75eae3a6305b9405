/*
 * Evaluates a keyframed curve with cubic Hermite interpolation between the two keys around a time,
 * and holds the end values outside the key range. The search relies on keys in ascending time
 * order, and nothing here sorts them.
 */
#include "platform/tween/animation_curve.h"

#include "platform/core/reflect.h"

#include <algorithm>

namespace krimble {

void Keyframe::Describe(Reflect& r) {
    r.Field("time", time);
    r.Field("value", value);
    r.Field("inTangent", inTangent);
    r.Field("outTangent", outTangent);
}

void AnimationCurve::Describe(Reflect& r) { r.Field("keys", keys); }

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The end checks leave t strictly inside the range, so `next` is neither begin nor end and the
    // key before it exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time; multiplying by span converts them to the 0..1 range of
    // s.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}}; }

}  // namespace krimble
