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
    // The files' bytes are needed only while the atlas bakes: they go when the constructor ends.
    std::string ttf = ReadFont(ttfPath, "DejaVu Sans");
    std::string fallback;
    // The fallback is read quietly: without it the font's missing letters show as '?'.
    if (FileRead f = ReadFile(kFallbackFont, kMaxFileBytes); f.ok()) fallback = std::move(f.bytes);
    if (ttf.empty() && fallback.empty()) Log::Error("font {}: not readable; using the built-in font", kFallbackFont);
    const std::string& main = ttf.empty() ? fallback : ttf;
    for (float size : kBakedSizes) {
        ImFontConfig config;
        // Large sizes need no horizontal oversampling, and it would double the atlas.
        config.OversampleH = size < 30.f ? 2 : 1;
        config.OversampleV = 1;
        config.SizePixels = size;
        config.FontDataOwnedByAtlas = false;  // ttf and fallback keep the bytes
        ImFont* f = !main.empty() ? atlas_->AddFontFromMemoryTTF(const_cast<char*>(main.data()), static_cast<int>(main.size()),
                                                                 size, &config, kRanges)
                                  : atlas_->AddFontDefault(&config);
        if (f && !ttf.empty() && !fallback.empty()) {
            // Merged glyphs never replace the font's own: only its missing letters come from here.
            ImFontConfig merge = config;
            merge.MergeMode = true;
            atlas_->AddFontFromMemoryTTF(fallback.data(), static_cast<int>(fallback.size()), size, &merge, kRanges);
        }
        if (f) fonts_.push_back(f);
    }
    // The atlas is coverage only (ImGui's RGBA form is white with the coverage as alpha): one
    // byte a texel in GL, read back as (1, 1, 1, coverage) by the swizzle, a quarter of the memory.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsAlpha8(&pixels, &w, &h);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // One level, said before the upload so that GL sets aside no room for smaller copies.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ImGui's texture coordinates take row 0 as the top of its image, and so does this upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture_)));
    atlas_->ClearTexData();
    // The glyphs stay; the fonts' build settings, which point into the bytes above, go.
    atlas_->ClearInputData();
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
