#pragma once
// An image held in memory as RGBA8, row 0 at the bottom (pixel (0, 0) is the bottom-left).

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
    /// Decodes the bytes of an image file; null with one error line naming `path` when they are
    /// not an image.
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

    /// width * height RGBA8 values, bottom row first.
    const std::vector<Color32>& pixels() const { return pixels_; }
    std::vector<Color32>& pixels() { return pixels_; }

private:
    std::vector<Color32> pixels_;
};

Color32 ToColor32(const Color& c);
Color FromColor32(Color32 c);

}  // namespace krimble
