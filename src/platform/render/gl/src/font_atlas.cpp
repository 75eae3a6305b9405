#include "platform/render/gl/font_atlas.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/render/assets.h"

#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace krimble::gl {
namespace {

constexpr float kBakedSizes[] = {18.f, 36.f, 72.f};

// Turkish letters (ğ ı İ ş) live in Latin Extended-A.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};

// The bytes of a font file, or empty with one error line (`instead` says what is used then).
std::string ReadFont(const std::string& path, std::string_view instead) {
    FileRead file = ReadFile(path, FontAtlas::kMaxFileBytes);
    if (!file.ok()) Log::Error("font {}; using {}", file.error(), instead);
    else if (file.bytes.empty()) Log::Error("font {}: the file is empty; using {}", path, instead);
    return file.ok() ? std::move(file.bytes) : std::string();
}

}  // namespace

std::string FontAtlas::DefaultFontPath() {
    if (const char* env = std::getenv("KRIMBLE_FONT"); env && *env) return env;
    return Assets::Root() + "/" + kDisplayFont;
}

FontAtlas::FontAtlas(const std::string& ttfPath) : atlas_(IM_NEW(ImFontAtlas)) {
    ttf_ = ReadFont(ttfPath, "DejaVu Sans");
    // The fallback is read quietly: without it the font's missing letters show as '?'.
    if (FileRead f = ReadFile(kFallbackFont, kMaxFileBytes); f.ok()) fallback_ = std::move(f.bytes);
    if (ttf_.empty() && fallback_.empty()) Log::Error("font {}: not readable; using the built-in font", kFallbackFont);
    const std::string& main = ttf_.empty() ? fallback_ : ttf_;
    for (float size : kBakedSizes) {
        ImFontConfig config;
        // Large sizes need no horizontal oversampling, and it would double the atlas.
        config.OversampleH = size < 30.f ? 2 : 1;
        config.OversampleV = 1;
        config.SizePixels = size;
        config.FontDataOwnedByAtlas = false;  // ttf_ and fallback_ keep the bytes
        ImFont* f = !main.empty() ? atlas_->AddFontFromMemoryTTF(const_cast<char*>(main.data()), static_cast<int>(main.size()),
                                                                 size, &config, kRanges)
                                  : atlas_->AddFontDefault(&config);
        if (f && !ttf_.empty() && !fallback_.empty()) {
            // Merged glyphs never replace the font's own: only its missing letters come from here.
            ImFontConfig merge = config;
            merge.MergeMode = true;
            atlas_->AddFontFromMemoryTTF(fallback_.data(), static_cast<int>(fallback_.size()), size, &merge, kRanges);
        }
        if (f) fonts_.push_back(f);
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // ImGui's texture coordinates take row 0 as the top of its image, and so does this upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture_)));
    atlas_->ClearTexData();
    CheckErrors("font atlas");
}

FontAtlas::~FontAtlas() {
    glDeleteTextures(1, &texture_);
    IM_DELETE(atlas_);
}

ImFont* FontAtlas::FontFor(float pixelSize) const {
    for (ImFont* f : fonts_)
        if (f->FontSize >= pixelSize) return f;
    return fonts_.empty() ? nullptr : fonts_.back();
}

}  // namespace krimble::gl
