/*
 * Collects quads into shared vertex and index arrays, cut into ranges that each hold one texture
 * choice, order and centre. Callers begin a range, add quads, then end it.
 */
#include "platform/render/gl/world_batch.h"

#include <cmath>

namespace krimble::gl {

void WorldBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

void WorldBatch::BeginRange(const Texture* texture, std::uint32_t glTexture, int order, const Vector3& centre) {
    // Drops the previous range if it received no quads.
    EndRange();
    BatchRange r;
    r.firstIndex = static_cast<std::uint32_t>(indices_.size());
    r.texture = texture;
    r.glTexture = glTexture;
    r.order = order;
    r.centre = centre;
    ranges_.push_back(r);
}

void WorldBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d) {
    if (ranges_.empty()) BeginRange(nullptr, 0, 0, a.position);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    // Indices count from the start of the whole batch: a second quad gets 4, 5, 6, 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ranges_.back().indexCount += 6;
}

void WorldBatch::EndRange() {
    if (!ranges_.empty() && ranges_.back().indexCount == 0) ranges_.pop_back();
}

std::uint32_t PackColor(const Color& c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(mathf::Clamp01(v) * 255.f));
    };
    // Red lands in the lowest byte: opaque red is 0xFF0000FF.
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24;
}

}  // namespace krimble::gl
