#pragma once
// How each tweenable value type is offset (relative mode) and interpolated.

#include "platform/core/math.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <concepts>

namespace krimble::tween_detail {

inline float Mix(float a, float b, float e) { return a + (b - a) * e; }
/// The nearest int to `v`, or the nearest end of int's range beyond it.
inline int RoundToInt(double v) {
    constexpr double lo = static_cast<double>(INT_MIN), hi = static_cast<double>(INT_MAX);
    return v <= lo ? INT_MIN : v >= hi ? INT_MAX : static_cast<int>(std::lround(v));
}
/// Rounds to the nearest integer at every step (a count-up shows whole numbers only). The span
/// is taken in 64 bits: two ints far apart differ by more than an int holds, and an eased
/// fraction outside 0..1 overshoots the ends.
inline int Mix(int a, int b, float e) {
    const auto span = static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a);
    return RoundToInt(static_cast<double>(a) + static_cast<double>(span) * static_cast<double>(e));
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
inline int Offset(int start, int by) { return RoundToInt(static_cast<double>(start) + static_cast<double>(by)); }
inline Color Offset(const Color& s, const Color& by) { return {s.r + by.r, s.g + by.g, s.b + by.b, s.a + by.a}; }
/// A relative rotation turns further by `by` in the start's own frame.
inline Quaternion Offset(const Quaternion& s, const Quaternion& by) { return s * by; }

template <class T>
concept Tweenable = requires(const T& a, float e) {
    { Mix(a, a, e) } -> std::convertible_to<T>;
    { Offset(a, a) } -> std::convertible_to<T>;
};

}  // namespace krimble::tween_detail
