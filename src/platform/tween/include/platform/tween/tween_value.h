#pragma once
// How each tweenable value type is offset (relative mode) and interpolated.

#include "platform/core/math.h"

#include <cmath>
#include <concepts>

namespace krimble::tween_detail {

inline float Mix(float a, float b, float e) { return a + (b - a) * e; }
/// Rounds to the nearest integer at every step (a count-up shows whole numbers only).
inline int Mix(int a, int b, float e) {
    return static_cast<int>(std::lround(static_cast<double>(a) + static_cast<double>(b - a) * static_cast<double>(e)));
}
inline Vector2 Mix(const Vector2& a, const Vector2& b, float e) { return a + (b - a) * e; }
inline Vector3 Mix(const Vector3& a, const Vector3& b, float e) { return a + (b - a) * e; }
inline Vector4 Mix(const Vector4& a, const Vector4& b, float e) { return a + (b - a) * e; }
inline Color Mix(const Color& a, const Color& b, float e) {
    return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}
/// The shortest way; eased fractions outside 0..1 extrapolate.
Quaternion Mix(const Quaternion& a, const Quaternion& b, float e);

template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}
inline Color Offset(const Color& s, const Color& by) { return {s.r + by.r, s.g + by.g, s.b + by.b, s.a + by.a}; }
/// A relative rotation turns further by `by` in the start's own frame.
inline Quaternion Offset(const Quaternion& s, const Quaternion& by) { return s * by; }

template <class T>
concept Tweenable = requires(const T& a, float e) {
    { Mix(a, a, e) } -> std::convertible_to<T>;
    { Offset(a, a) } -> std::convertible_to<T>;
};

}  // namespace krimble::tween_detail
