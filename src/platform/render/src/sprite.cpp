/*
 * Ties a pixel rectangle of a texture to a name and a scale, and converts that rectangle to
 * texture coordinates of 0 to 1.
 */
#include "platform/render/sprite.h"

#include "platform/render/texture_2d.h"

namespace krimble {

Sprite::Sprite(Texture2D* t) : texture(t) {
    if (t) {
        name = t->name;
        rect = {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
    }
}

Sprite::Sprite(Texture2D* t, const Vector4& r, const Vector2& p, float ppu)
    : texture(t), rect(r), pivot(p), pixelsPerUnit(ppu > 0 ? ppu : 100.f) {
    // The name comes from the texture; without one it keeps its default.
    if (t) name = t->name;
}

Vector4 Sprite::uvRect() const {
    // Without a texture there is no size to divide by, so the whole 0 to 1 range is returned.
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.z / w, rect.w / h};
}

}  // namespace krimble
