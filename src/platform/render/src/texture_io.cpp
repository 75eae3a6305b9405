// Image files through stb_image and stb_image_write (implementations in libstb).

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/render/texture_2d.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace krimble {

namespace {

// Decodes an image file's bytes into `pixels` (bottom row first); false on bad data.
bool DecodeInto(const std::uint8_t* data, std::size_t size, int& width, int& height, std::vector<Color32>& pixels) {
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) return false;
    width = w;
    height = h;
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Files store the top row first; we keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)],
                    decoded + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(decoded);
    return true;
}

}  // namespace

bool Texture2D::LoadImage(const std::uint8_t* data, std::size_t size) {
    int w = 0, h = 0;
    std::vector<Color32> decoded;
    if (!DecodeInto(data, size, w, h, decoded)) return false;
    width_ = w;
    height_ = h;
    pixels_ = std::move(decoded);
    packed_ = false;
    source_.reset();
    Touch();
    return true;
}

void Texture2D::Unpack() const {
    if (!packed_) return;
    packed_ = false;
    if (!source_) {  // let go with no file to read them from again
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
        return;
    }
    int w = width_, h = height_;
    const auto* data = reinterpret_cast<const std::uint8_t*>(source_->data());
    if (!DecodeInto(data, source_->size(), w, h, pixels_) || w != width_ || h != height_) {
        // The header read when the file was; the pixels do not: reported once, shown clear.
        Log::Error("texture {}: not a readable image ({})", sourcePath_, stbi_failure_reason() ? stbi_failure_reason() : "empty");
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{});
        const_cast<Texture2D*>(this)->source_.reset();
    }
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
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w <= 0 || h <= 0) {
        Log::Error("texture {}: not a readable image ({})", path, stbi_failure_reason() ? stbi_failure_reason() : "empty");
        return nullptr;
    }
    auto tex = std::make_unique<Texture2D>(1, 1);
    tex->width_ = w;
    tex->height_ = h;
    std::vector<Color32>().swap(tex->pixels_);
    tex->packed_ = true;
    tex->source_ = std::make_shared<const std::string>(bytes);
    tex->sourcePath_ = path;
    tex->Touch();
    return tex;
}

bool Texture2D::SavePng(const std::string& path) const {
    Unpack();
    // Files want the top row first: the writer starts at the last row and steps back a row at a
    // time, so no flipped copy of the image is made (a screenshot's would be 2 MB or more).
    const auto last = static_cast<std::size_t>(height_ - 1) * static_cast<std::size_t>(width_);
    if (stbi_write_png(path.c_str(), width_, height_, 4, &pixels_[last], -width_ * 4) == 0) {
        Log::Error("texture {}: cannot write the file", path);
        return false;
    }
    return true;
}

}  // namespace krimble
