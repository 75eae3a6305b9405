#pragma once
// Easing functions: map a tween's linear progress 0..1 to the fraction of the way from its start
// to its target (which may leave 0..1 for the BACK and ELASTIC families).

#include "platform/core/enum_names.h"

namespace krimble {

/// FLASH blinks: the progress is cut into 2 × flashes equal parts and the value sits at the start
/// during the even parts and at the target during the odd ones, so it shows the target `flashes`
/// times and ends there. CURVE reads the tween's AnimationCurve.
enum class Ease {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_BACK,
    OUT_BACK,
    IN_BOUNCE,
    OUT_BOUNCE,
    OUT_ELASTIC,
    FLASH,
    CURVE,
};

inline constexpr int kDefaultFlashes = 3;

/// The eased fraction at progress `t` (clamped to 0..1). CURVE evaluates as LINEAR here.
float Evaluate(Ease ease, float t, int flashes = kDefaultFlashes);

template <>
struct EnumNames<Ease> {
    static constexpr std::string_view typeName = "Ease";
    static constexpr std::string_view names[] = {
        "LINEAR",   "IN_QUAD",    "OUT_QUAD",    "IN_OUT_QUAD", "IN_CUBIC",  "OUT_CUBIC",
        "IN_OUT_CUBIC", "IN_SINE", "OUT_SINE",  "IN_OUT_SINE", "IN_BACK",   "OUT_BACK",
        "IN_BOUNCE", "OUT_BOUNCE", "OUT_ELASTIC", "FLASH",     "CURVE"};
};

}  // namespace krimble
