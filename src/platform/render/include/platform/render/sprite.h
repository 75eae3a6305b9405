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

    /// Size in world units.
    Vector2 size() const { return {rect.z / pixelsPerUnit, rect.w / pixelsPerUnit}; }
    /// The rectangle in 0..1 texture coordinates (x, y, width, height).
    Vector4 uvRect() const;
};

}  // namespace krimble
