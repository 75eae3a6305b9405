#pragma once
// GL copies of the textures the scene shows. A Texture2D is uploaded when first drawn and again
// whenever its version changes (Apply, a load, a resize); a RenderTexture is a framebuffer with
// a colour texture (and a depth buffer when it asks for one) at its current size.
//
// Entries are keyed by the texture's address. A destroyed texture's GL copy goes with it, and one
// not drawn for a while is dropped; a new texture at a freed address is told apart by its serial.
// A picture read from a file lets its pixels go once uploaded (Texture2D).

#include "platform/render/gl/gl.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace krimble {
class RenderTexture;
class Texture;
class Texture2D;
}  // namespace krimble

namespace krimble::gl {

class GpuTextures {
public:
    /// Needs a current GL context; so does every call below.
    GpuTextures();
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    /// The GL texture that shows `texture` (uploading a changed Texture2D first: O(pixels));
    /// a 1 x 1 white texture for null, so untextured materials multiply by one.
    ///
    /// `unusedLevels`: how many of a mipmapped Texture2D's largest levels the caller's draw never
    /// samples (it shows the picture at a half, a quarter... of its size or smaller; see
    /// LevelsDrawnSmall). The GL copy then starts at the first level drawn: a quarter of the
    /// memory for each level left out, the same picture (the sizes halve exactly, so a sample
    /// falls on the same texels and weights). A later draw that needs a larger level makes the
    /// copy again from the pixels (decoded again from the file's bytes if they were let go).
    GLuint Get(const Texture* texture, int unusedLevels = 0);
    GLuint white() const { return white_; }

    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        /// Something was drawn into it since it was (re)made.
        bool drawn = false;
    };
    /// The framebuffer drawing into `rt`, (re)made when its size or version changed.
    Target& TargetOf(const RenderTexture& rt);
    /// The target of `rt` if it exists (no GL work).
    const Target* FindTarget(const RenderTexture& rt) const;

    /// Samplers for materials (repeating, for tiling) and for images (clamped at the edges).
    GLuint repeatSampler() const { return repeat_; }
    GLuint clampSampler() const { return clamp_; }

    /// The largest levels of a `width` x `height` picture that a draw which shows
    /// `texelsPerPixel` of it along a screen pixel (the larger of the two screen axes, as a GL
    /// measures it) never samples: those a GL's level of detail stays past, with room for a
    /// software GL's rounding. Only levels whose size halves exactly count (so a smaller copy
    /// samples alike), and two levels at least are kept. 0 for a picture drawn near or above its
    /// own size, or a size or scale that is not finite.
    static int LevelsDrawnSmall(int width, int height, float texelsPerPixel);

    /// The bytes the GL copies take (a mipmapped texture a third more than its base level).
    struct Bytes {
        std::size_t textures = 0, targets = 0;
    };
    /// O(entries): for reports, not for every frame.
    Bytes bytes() const;

    /// Drops the GL copies of a texture that is going away (called as any texture is destroyed).
    void Forget(const Texture* texture);
    /// Drops the GL copies not used for `kKeepFrames` frames. Once per frame.
    void EndFrame();
    static constexpr std::int64_t kKeepFrames = 600;

private:
    struct Upload {
        GLuint name = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t serial = 0;
        std::int64_t lastUsed = 0;
        bool mipmaps = true;
        int skipped = 0;  // the largest levels left out of the GL copy
    };
    void Refresh(Upload& u, const Texture2D& t, int skip);
    static void Release(Target& t);

    GLuint white_ = 0, repeat_ = 0, clamp_ = 0;
    std::int64_t frame_ = 0;
    std::unordered_map<const Texture*, Upload> uploads_;
    struct TargetEntry {
        Target target;
        std::int64_t lastUsed = 0;
    };
    std::unordered_map<const Texture*, TargetEntry> targets_;
};

}  // namespace krimble::gl
