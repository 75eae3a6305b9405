#pragma once
// A rectangle of a texture shown as a 2D image (sprites, UI images).

#include "platform/core/math.h"

#include <string>

namespace krimble {

class Texture2D;

class Sprite {
public:
    Sprite() = default;
    /// The whole texture, pivot at the centre.
    explicit Sprite(Texture2D* texture);
    Sprite(Texture2D* texture, const Vector4& rect, const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    std::string name;
    /// Not owned.
    Texture2D* texture = nullptr;
    /// x, y, width, height in pixels of the texture (origin bottom-left).
    Vector4 rect{0, 0, 0, 0};
    /// 0..1 over the rectangle.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    /// 9-slice insets in pixels from the rectangle's edges: left, bottom, right, top. A sliced
    /// image keeps these margins at their size and stretches the rest (all zero: not sliced).
    Vector4 border{0, 0, 0, 0};

    /// Size in world units.
    Vector2 size() const { return {rect.z / pixelsPerUnit, rect.w / pixelsPerUnit}; }
    /// The rectangle in 0..1 texture coordinates (x, y, width, height).
    Vector4 uvRect() const;
    bool hasBorder() const { return border.x > 0.f || border.y > 0.f || border.z > 0.f || border.w > 0.f; }
};

}  // namespace krimble
