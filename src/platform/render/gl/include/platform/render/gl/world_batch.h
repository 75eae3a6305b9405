#pragma once
// Camera-facing and flat geometry built on the CPU each frame (sprites, particles, lines, world
// text) in world space, grouped in ranges of one texture that are drawn and sorted as units.

#include "platform/core/math.h"

#include <cstdint>
#include <vector>

namespace krimble {
class Texture;
}

namespace krimble::gl {

struct BatchVertex {
    Vector3 position;
    Vector2 uv;
    std::uint32_t color;  // RGBA8, r in the lowest byte
};

struct BatchRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// What the range shows: a scene texture, or a backend texture by GL name when `glTexture`
    /// is not 0 (the font atlas, the particle dot).
    const Texture* texture = nullptr;
    std::uint32_t glTexture = 0;
    /// Higher draws later among blended items (sprite sorting order).
    int order = 0;
    /// Where the range sits, for sorting by distance.
    Vector3 centre{0};
};

class WorldBatch {
public:
    void Clear();
    /// Starts a range; quads added until the next BeginRange belong to it.
    void BeginRange(const Texture* texture, std::uint32_t glTexture, int order, const Vector3& centre);
    /// A quad of four corners in order around its edge (two triangles: 0 1 2, 0 2 3).
    void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    /// Drops the current range if nothing was added to it.
    void EndRange();

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<BatchRange>& ranges() const { return ranges_; }

private:
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<BatchRange> ranges_;
};

/// A colour as RGBA8, each channel clamped to 0..1 first.
std::uint32_t PackColor(const Color& c);

}  // namespace krimble::gl
