#pragma once
// The TrueType font, baked by Dear ImGui at a few pixel sizes into one texture. UI text and
// world text (TextMesh) both draw from it; a size between two baked ones is drawn from the
// larger, scaled down, so text stays sharp at any UI scale. Letters the font lacks are taken
// from DejaVu Sans (fonts-dejavu-core) when it is installed.

#include "platform/render/gl/gl.h"

#include <cstddef>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace krimble::gl {

class FontAtlas {
public:
    /// Bakes the font (Latin-1, Latin Extended-A, common punctuation) and uploads the texture;
    /// needs a current GL context. An unreadable file falls back to DejaVu Sans, then to ImGui's
    /// built-in font, with one error line. Cost: tens of milliseconds, once.
    explicit FontAtlas(const std::string& ttfPath = DefaultFontPath());
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The largest font file that is read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    /// $KRIMBLE_FONT when set, else the game's display font under the assets root
    /// (kDisplayFont: Quicksand Bold, a copy from fonts-quicksand under the SIL Open Font
    /// Licence, which assets/fonts carries beside it).
    static std::string DefaultFontPath();
    static constexpr const char* kDisplayFont = "fonts/Quicksand-Bold.ttf";
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The baked font to draw at `pixelSize`: the smallest baked size at least that large, else
    /// the largest.
    ImFont* FontFor(float pixelSize) const;
    ImFontAtlas* atlas() const { return atlas_; }
    GLuint texture() const { return texture_; }

private:
    ImFontAtlas* atlas_;
    std::vector<ImFont*> fonts_;  // by increasing size
    GLuint texture_ = 0;
};

}  // namespace krimble::gl
