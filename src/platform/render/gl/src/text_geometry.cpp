/*
 * Lays out a text mesh as one world-space quad per visible glyph, all in a single range on the
 * font atlas texture. The text is split at newlines, then each line is measured and walked with a
 * pen in unscaled font pixels. Scaling, the flip to y up and the object's matrix are applied only
 * when a corner is emitted.
 */
#include "platform/core/transform.h"
#include "platform/render/gl/font_atlas.h"
#include "world_geometry.h"
#include "platform/render/text_mesh.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <string_view>
#include <vector>

namespace krimble::gl {

void AddText(WorldBatch& batch, TextMesh& text, const FontAtlas& fonts) {
    if (text.text.empty()) return;
    // World text may be seen close up: draw it from the largest baked size.
    const ImFont* font = fonts.FontFor(FLT_MAX);
    if (!font) return;
    const float points = static_cast<float>(text.fontSize > 0 ? text.fontSize : kDefaultTextPoints);
    const float scale = points * text.characterSize / font->FontSize;  // world units per font pixel

    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.text.find('\n', start);
        // A trailing newline leaves an empty last line that still counts in the block height:
        // "a\n" makes two lines.
        lines.emplace_back(std::string_view(text.text).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float blockHeight = static_cast<float>(lines.size()) * font->FontSize;
    const int anchor = static_cast<int>(text.anchor);
    // Anchor 5 gives column 2, row 1: right, middle.
    const int column = anchor % 3, row = anchor / 3;  // left/centre/right, upper/middle/lower
    // Height of the block's top above the origin: two 20-pixel lines in the middle row start at 20
    // and end at -20.
    const float top = row == 0 ? 0.f : row == 1 ? blockHeight * 0.5f : blockHeight;

    const Matrix4 m = text.transform()->localToWorldMatrix();
    // Font pixels (x right, y down from the line top) to the object's plane (x right, y up).
    const auto at = [&](float x, float y) { return Vector3(m * Vector4(x * scale, (top - y) * scale, 0.f, 1.f)); };
    const std::uint32_t c = PackColor(text.color);
    batch.BeginRange(nullptr, fonts.texture(), 0, at(0, blockHeight * 0.5f));
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const char* begin = lines[li].data();
        const char* end = begin + lines[li].size();
        const float width = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.f, begin, end).x;
        // Each line is aligned by its own width, measured at the baked size to match the pen's
        // units.
        float pen = column == 0 ? 0.f : column == 1 ? -width * 0.5f : -width;
        const float lineTop = static_cast<float>(li) * font->FontSize;
        for (const char* s = begin; s < end;) {
            unsigned int cp = 0;
            s += ImTextCharFromUtf8(&cp, s, end);
            // A zero code point ends this line only; later lines are still drawn.
            if (cp == 0) break;
            const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(cp));
            if (!g) continue;
            if (g->Visible) {
                const float x0 = pen + g->X0, x1 = pen + g->X1, y0 = lineTop + g->Y0, y1 = lineTop + g->Y1;
                // y1 is the lower edge here because font y runs down, so the corners go round in
                // the same order as in AddSprite.
                batch.AddQuad({at(x0, y1), {g->U0, g->V1}, c}, {at(x1, y1), {g->U1, g->V1}, c},
                              {at(x1, y0), {g->U1, g->V0}, c}, {at(x0, y0), {g->U0, g->V0}, c});
            }
            // Glyphs without a visible shape still move the pen.
            pen += g->AdvanceX;
        }
    }
    batch.EndRange();
}

}  // namespace krimble::gl
