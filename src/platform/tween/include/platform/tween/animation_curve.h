#pragma once
// A curve of keyframes (time, value, tangents) evaluated by cubic Hermite interpolation; scenes
// give it as {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}.

#include <vector>

namespace krimble {

class Reflect;

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    /// Slope (value per second) arriving at and leaving the key.
    float inTangent = 0.f;
    float outTangent = 0.f;
    void Describe(Reflect& r);
};

struct AnimationCurve {
    /// In increasing time.
    std::vector<Keyframe> keys;

    void Describe(Reflect& r);

    /// Holds the first value before the first key and the last after the last; 0 when empty.
    /// O(log keys).
    float Evaluate(float time) const;
    bool empty() const { return keys.empty(); }

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat at both ends, S-shaped between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace krimble
