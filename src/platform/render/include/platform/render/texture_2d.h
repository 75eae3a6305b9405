#pragma once
// An image held in memory as RGBA8, row 0 at the bottom (pixel (0, 0) is the bottom-left).
//
// An image read from a file keeps the file's bytes and is decoded when its pixels are first
// asked for; once a drawing backend has its own copy, it can let the pixels go again
// (ReleasePixels), so that a picture the game only shows takes the memory of its file.

#include "platform/core/math.h"
#include "platform/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace krimble {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

static_assert(sizeof(Color32) == 4, "pixels are uploaded as packed RGBA8");

class Texture2D : public Texture {
public:
    /// A texture of that size, every pixel transparent black.
    Texture2D(int width, int height);

    /// The largest image file that is read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    /// Reads a PNG (or any format stb_image knows) from a file; null with one error line naming
    /// the file when it cannot be read.
    static std::unique_ptr<Texture2D> Load(const std::string& path);
    /// The image in the bytes of a file, decoded when its pixels are first asked for; null with
    /// one error line naming `path` when they are not an image (a file whose header reads but
    /// whose pixels do not is one error line when first decoded, and transparent).
    static std::unique_ptr<Texture2D> Decode(const std::string& bytes, const std::string& path);
    /// Replaces size and pixels with a decoded image; false (pixels untouched) on bad data.
    bool LoadImage(const std::uint8_t* data, std::size_t size);
    /// Writes the pixels as a PNG; false with one error line when the file cannot be written.
    bool SavePng(const std::string& path) const;

    /// Out-of-range coordinates are clamped to the edge.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    /// Out-of-range coordinates are ignored. Takes effect for drawing at Apply().
    void SetPixel(int x, int y, const Color& c);
    void SetPixel32(int x, int y, Color32 c);
    /// Every pixel to one colour.
    void Fill(const Color& c);
    /// Marks the pixels for upload by a drawing backend.
    void Apply() { Touch(); }
    /// New size, every pixel transparent black.
    void Reinitialize(int width, int height);

    /// width * height RGBA8 values, bottom row first. Writing through the non-const access
    /// makes the pixels the texture's own: they are never let go again.
    const std::vector<Color32>& pixels() const {
        Unpack();
        return pixels_;
    }
    std::vector<Color32>& pixels() {
        Unpack();
        source_.reset();
        return pixels_;
    }
    /// Frees the pixels of an image read from a file and not changed since (they are decoded
    /// again when next asked for), or of one that need not keep them (keepPixels false: asked
    /// for again, they are transparent black); false, freeing nothing, for any other texture.
    bool ReleasePixels() const;
    /// Whether the pixels are decoded now (a texture never read from a file always is).
    bool unpacked() const { return !packed_; }

    /// Whether a drawing backend keeps smaller copies for drawing it small (a third more memory).
    /// A picture only ever drawn at about its own size (a snapshot of the screen) goes without.
    bool mipmaps = true;
    /// Whether the pixels stay in memory once a drawing backend has its own copy. A picture that
    /// is only drawn, never read back and redrawn whole when it changes (a snapshot of the
    /// screen), can let them go: should the backend drop its copy, it draws clear.
    bool keepPixels = true;

private:
    void Unpack() const;

    // The decoded pixels, empty while packed; the file's bytes for an image read from one.
    mutable std::vector<Color32> pixels_;
    mutable bool packed_ = false;
    std::shared_ptr<const std::string> source_;
    std::string sourcePath_;
};

Color32 ToColor32(const Color& c);
Color FromColor32(Color32 c);

}  // namespace krimble
