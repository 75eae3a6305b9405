#pragma once
// The part of an image's rectangle that a FILLED image shows (see ui/image.h).

#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace krimble::gl {

inline constexpr int kMaxFillPoints = 8;

/// The shown part as a polygon in 0..1 coordinates of the rectangle (u right, v up), star-shaped
/// about its first point so that a fan from it covers it. Returns the number of points: 0 when
/// nothing shows. RADIAL_90 turns about a corner (fillOrigin 0 lower-left, 1 upper-left,
/// 2 upper-right, 3 lower-right); RADIAL_180 about the middle of a side and RADIAL_360 about the
/// centre, starting from side fillOrigin (0 bottom, 1 left, 2 top, 3 right).
int FillPolygon(FillMethod method, int fillOrigin, bool clockwise, float amount, Vector2 (&out)[kMaxFillPoints]);

}  // namespace krimble::gl
