// Image files through stb_image and stb_image_write (implementations in libstb).

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/render/texture_2d.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace krimble {

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return false;
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Files store the top row first; we keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)],
                    decoded + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(decoded);
    Touch();
    return true;
}

std::unique_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    const FileRead file = ReadFile(path, kMaxFileBytes);
    if (!file.ok()) {
        Log::Error("texture {}", file.error());
        return nullptr;
    }
    return Decode(file.bytes, path);
}

std::unique_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, const std::string& path) {
    auto tex = std::make_unique<Texture2D>(1, 1);
    if (!tex->LoadImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        Log::Error("texture {}: not a readable image ({})", path, stbi_failure_reason() ? stbi_failure_reason() : "empty");
        return nullptr;
    }
    return tex;
}

bool Texture2D::SavePng(const std::string& path) const {
    // Files want the top row first.
    std::vector<Color32> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_)],
                    &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)],
                    static_cast<std::size_t>(width_) * sizeof(Color32));
    if (stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), width_ * 4) == 0) {
        Log::Error("texture {}: cannot write the file", path);
        return false;
    }
    return true;
}

}  // namespace krimble
