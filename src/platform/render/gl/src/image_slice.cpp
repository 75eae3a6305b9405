/*
 * Turns a sprite's border widths into the four cut lines of a nine-slice grid, running Axis once
 * for x and once for y to get each line both as a fraction of the drawn size and as a texture
 * coordinate.
 */
#include "platform/render/gl/image_slice.h"

#include <algorithm>

namespace krimble::gl {
namespace {

// The lines of one axis: the two borders drawn at `scale`, shrunk together when the length
// cannot hold both.
void Axis(float length, float lowPixels, float highPixels, float spritePixels, float scale, float uStart, float uSize,
          float (&pos)[4], float (&tex)[4]) {
    float low = lowPixels * scale, high = highPixels * scale;
    if (low + high > length && low + high > 0.f) {
        // Borders of 8 and 12 in a length of 10 shrink by 0.5 to 4 and 6, so both inner lines meet
        // at 0.4 and the middle vanishes.
        const float shrink = std::max(length, 0.f) / (low + high);
        low *= shrink;
        high *= shrink;
    }
    const float inv = length > 0.f ? 1.f / length : 0.f;
    pos[0] = 0.f;
    pos[1] = std::min(low * inv, 1.f);
    pos[2] = std::max(1.f - high * inv, pos[1]);
    pos[3] = 1.f;
    const float px = spritePixels > 0.f ? uSize / spritePixels : 0.f;
    tex[0] = uStart;
    // Taken from the unscaled borders, so shrunk corners still show their whole piece of the
    // texture.
    tex[1] = uStart + lowPixels * px;
    tex[2] = uStart + uSize - highPixels * px;
    tex[3] = uStart + uSize;
}

}  // namespace

SliceGrid SliceSprite(const Vector4& uvRect, const Vector2& spritePixels, const Vector4& border, const Vector2& size,
                      float pixelScale) {
    SliceGrid g{};
    Axis(size.x, border.x, border.z, spritePixels.x, pixelScale, uvRect.x, uvRect.z, g.x, g.u);
    Axis(size.y, border.y, border.w, spritePixels.y, pixelScale, uvRect.y, uvRect.w, g.y, g.v);
    return g;
}

}  // namespace krimble::gl
