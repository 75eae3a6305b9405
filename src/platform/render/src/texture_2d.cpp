/*
 * Converts colours between float and 8-bit channels, and gives access to pixels whose memory can
 * be let go and rebuilt on demand. The packed_ flag marks pixels that were let go: reads call
 * Unpack first, and writes go through pixels().
 */
#include "platform/render/texture_2d.h"

#include <algorithm>
#include <cmath>

namespace krimble {

Color32 ToColor32(const Color& c) {
    // Clamps before scaling, so the result fits a byte; 0.5 gives 127.5, which rounds to 128.
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(v) * 255.f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color FromColor32(Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Texture2D::Reinitialize(int width, int height) {
    source_.reset();
    packed_ = false;
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
    Touch();
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    Unpack();
    // Reads outside the picture return the nearest edge pixel, while SetPixel32 ignores writes
    // there.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return FromColor32(GetPixel32(x, y)); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

void Texture2D::SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, ToColor32(c)); }

void Texture2D::Fill(const Color& c) {
    auto& p = pixels();
    std::fill(p.begin(), p.end(), ToColor32(c));
}

bool Texture2D::ReleasePixels() const {
    // With no source to decode again, released pixels would come back clear, so keepPixels refuses
    // the release.
    if (!source_ && keepPixels) return false;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<Color32>().swap(pixels_);
    packed_ = true;
    return true;
}

}  // namespace krimble
