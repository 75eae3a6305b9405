#pragma once
// Builders of the batched world geometry, one per kind of component. Each appends one range
// to the batch (none when there is nothing to draw). CPU only: no GL calls.

#include "platform/core/math.h"
#include "platform/render/gl/world_batch.h"

#include <cstdint>

namespace krimble {
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
}  // namespace krimble

namespace krimble::gl {

class FontAtlas;

/// Where the camera drawing the batch is, for geometry that faces it.
struct ViewBasis {
    Vector3 eye{0};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
    bool orthographic = false;
};

/// The basis of a view from its eye and turn.
inline ViewBasis ViewFrom(const Vector3& eye, const Quaternion& rotation, bool orthographic) {
    return {eye, rotation * vec3::right, rotation * vec3::up, rotation * vec3::forward, orthographic};
}

/// The six planes of a view-projection's clip volume, normals inwards (Gribb and Hartmann).
void FrustumPlanes(const Matrix4& m, Vector4 (&out)[6]);

/// The sprite's rectangle in the object's x-y plane, facing -z, around its pivot.
void AddSprite(WorldBatch& batch, SpriteRenderer& sprite);
/// A ribbon along the points that turns its face to the camera, widths and colours graded
/// from start to end by distance along the line.
void AddLine(WorldBatch& batch, LineRenderer& line, const ViewBasis& view);
/// One camera-facing square per live particle, flying from the object along a cone about its
/// +z; `dotTexture` is the GL name of the particles' round image.
void AddParticles(WorldBatch& batch, ParticleSystem& particles, const ViewBasis& view, std::uint32_t dotTexture);
/// The text's glyphs in the object's x-y plane, reading along +x, facing -z, placed by its anchor.
void AddText(WorldBatch& batch, TextMesh& text, const FontAtlas& fonts);

/// Point size used for a TextMesh whose fontSize is 0.
inline constexpr int kDefaultTextPoints = 16;

}  // namespace krimble::gl
