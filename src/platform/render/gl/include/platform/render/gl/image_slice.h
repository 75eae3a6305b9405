#pragma once
// The nine pieces of a sliced sprite over a rectangle (see ui/image.h).

#include "platform/core/math.h"

namespace krimble::gl {

/// Lines of a 3 x 3 grid: cell (i, j) spans x[i]..x[i+1] and y[j]..y[j+1] in 0..1 of the
/// rectangle (x right, y up) and shows u[i]..u[i+1], v[j]..v[j+1] of the texture (v up).
struct SliceGrid {
    float x[4], y[4], u[4], v[4];
};

/// `uvRect` is the sprite's rectangle in 0..1 texture coordinates and `spritePixels` its size in
/// pixels; `border` its insets (left, bottom, right, top, pixels); `size` the rectangle's size on
/// the screen and `pixelScale` screen pixels per sprite pixel of the border. Borders wider or
/// taller than the rectangle shrink together to fit it.
SliceGrid SliceSprite(const Vector4& uvRect, const Vector2& spritePixels, const Vector4& border, const Vector2& size,
                      float pixelScale);

}  // namespace krimble::gl
