/*
 * Maps linear progress to an eased fraction, using nothing but its arguments. The input is clamped
 * to 0..1 but the result is not: the back and elastic eases go outside that range, so callers must
 * accept overshoot.
 */
#include "platform/tween/ease.h"

#include "platform/core/math.h"

#include <cmath>

namespace krimble {
namespace {

constexpr float kBack = 1.70158f;

// Since n = d * d, the first arc reaches 1 at t = 1/d. The later arcs start from 1 and dip to
// 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t, int flashes) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::LINEAR:
        // No curve is passed in, so CURVE yields plain linear progress.
        case Ease::CURVE: return t;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return t * (2.f - t);
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::IN_CUBIC: return t * t * t;
        case Ease::OUT_CUBIC: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::IN_OUT_CUBIC: return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
        case Ease::IN_SINE: return 1.f - std::cos(t * mathf::kPi * 0.5f);
        case Ease::OUT_SINE: return std::sin(t * mathf::kPi * 0.5f);
        case Ease::IN_OUT_SINE: return 0.5f * (1.f - std::cos(t * mathf::kPi));
        // Dips below 0 first: t = 0.5 gives about -0.088.
        case Ease::IN_BACK: return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::OUT_BACK: {
            const float u = t - 1.f;
            return 1.f + u * u * ((kBack + 1.f) * u + kBack);
        }
        case Ease::IN_BOUNCE: return 1.f - OutBounce(1.f - t);
        case Ease::OUT_BOUNCE: return OutBounce(t);
        case Ease::OUT_ELASTIC: {
            // The formula gives about 1.0005 at t = 1, so the ends are returned exactly.
            if (t <= 0.f || t >= 1.f) return t;
            constexpr float period = 0.3f;
            return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * mathf::kPi) / period) + 1.f;
        }
        case Ease::FLASH: {
            // Without this, t = 1 would land on an even part and end on 0.
            if (t >= 1.f) return 1.f;
            // Each flash is an off part and an on part: 2 flashes make 4 parts, with the target
            // shown for t in 0.25..0.5 and from 0.75.
            const int parts = 2 * (flashes > 0 ? flashes : 1);
            const int part = static_cast<int>(std::floor(t * static_cast<float>(parts)));
            return part % 2 == 1 ? 1.f : 0.f;
        }
    }
    return t;
}

}  // namespace krimble
