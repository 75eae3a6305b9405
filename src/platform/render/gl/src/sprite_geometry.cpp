/*
 * Turns a sprite renderer into one textured, tinted quad with its corners already in world space.
 * The quad gets a range of its own, carrying the sorting order and the pivot's world position.
 */
#include "platform/core/transform.h"
#include "world_geometry.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"

#include <utility>

namespace krimble::gl {

void AddSprite(WorldBatch& batch, SpriteRenderer& r) {
    const Sprite* s = r.sprite;
    if (!s || !s->texture) return;
    const Vector2 size = s->size();
    const Vector4 uv = s->uvRect();
    float u0 = uv.x, u1 = uv.x + uv.z, v0 = uv.y, v1 = uv.y + uv.w;
    // Flipping swaps texture coordinates, not corners, so the rectangle and its winding stay as
    // they were.
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    // Width 2 with pivot.x 0.25 spans -0.5 to 1.5.
    const float x0 = -s->pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -s->pivot.y * size.y, y1 = y0 + size.y;
    const Matrix4 m = r.transform()->localToWorldMatrix();
    const auto at = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0.f, 1.f)); };
    const std::uint32_t c = PackColor(r.color);
    batch.BeginRange(s->texture, 0, r.sortingOrder, at(0, 0));
    batch.AddQuad({at(x0, y0), {u0, v0}, c}, {at(x1, y0), {u1, v0}, c}, {at(x1, y1), {u1, v1}, c},
                  {at(x0, y1), {u0, v1}, c});
    batch.EndRange();
}

}  // namespace krimble::gl
