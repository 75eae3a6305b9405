/*
 * Lists the fields of the animation data types for reflection and does the two calculations made
 * on them: a track's value at a given time, and how long a state lasts. Keys must be in ascending
 * time order, because both calculations take the last key as the latest one.
 */
#include "platform/render/animation_state.h"

#include "platform/core/reflect.h"

#include <algorithm>

namespace krimble {

void AnimationKey::Describe(Reflect& r) {
    r.Field("time", time);
    r.Field("value", value);
}

void AnimationTrack::Describe(Reflect& r) {
    r.Field("path", path);
    r.Field("property", property);
    r.Field("keys", keys);
}

Vector3 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return Vector3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two early returns above ensure that it is neither the
    // first key nor the end, so stepping back one is valid. With keys at 0, 1 and 3, t = 2 falls
    // between the last two and f is (2 - 1) / 2 = 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const AnimationKey& k) { return v < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0.f ? (t - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * f;
}

void AnimatorState::Describe(Reflect& r) {
    r.Field("name", name);
    r.Field("length", length);
    r.Field("loop", loop);
    r.Field("speed", speed);
    r.Field("tracks", tracks);
}

// A positive length wins; otherwise the latest last key of the tracks decides, so tracks ending at
// 0.5 and 2 give 2. The result is 0 when there are no keys.
float AnimatorState::EffectiveLength() const {
    if (length > 0.f) return length;
    float last = 0.f;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

void AnimatorCondition::Describe(Reflect& r) {
    r.Field("parameter", parameter);
    r.Field("mode", mode);
    r.Field("threshold", threshold);
}

void AnimatorTransition::Describe(Reflect& r) {
    r.Field("from", from);
    r.Field("to", to);
    r.Field("conditions", conditions);
    r.Field("hasExitTime", hasExitTime);
    r.Field("exitTime", exitTime);
    r.Field("duration", duration);
    r.Field("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorParameter::Describe(Reflect& r) {
    r.Field("name", name);
    r.Field("type", type);
    r.Field("defaultBool", defaultBool);
    r.Field("defaultFloat", defaultFloat);
    r.Field("defaultInt", defaultInt);
}

}  // namespace krimble
