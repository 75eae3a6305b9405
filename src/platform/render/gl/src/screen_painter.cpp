/*
 * Draws sprites, textures and text in screen units through an ImGui context of its own. Begin
 * opens a frame and sets list_, the draw calls append to it, and End renders it to the default
 * framebuffer and clears list_, which turns later draw calls into no-ops. Sprites and rectangles
 * end in Polygon, those with borders by way of Grid. Callers count y up from the bottom, and
 * Polygon and Text flip it for ImGui. BreakLines splits text both when it is fitted and when it is
 * drawn, so the two agree.
 */
#include "platform/render/gl/screen_painter.h"

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gpu_textures.h"
#include "platform/render/gl/image_slice.h"
#include "platform/render/gl/world_batch.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace krimble::gl {
namespace {

ImTextureID AsId(std::uint32_t glName) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(glName)); }

using Line = std::pair<const char*, const char*>;

// Lines of `text` at `pixelSize`: at each newline, and where a word would cross `width` (<= 0:
// no width limit). A word wider than the width is broken inside; `brokeWord` then says so.
std::vector<Line> BreakLines(const ImFont& font, std::string_view text, float pixelSize, float width, bool wrap,
                             bool* brokeWord = nullptr) {
    std::vector<Line> lines;
    if (brokeWord) *brokeWord = false;
    const char* end = text.data() + text.size();
    // The end itself is included, so "a\n" gives "a" and an empty line, and empty text gives one
    // empty line: the result is never empty.
    for (const char* s = text.data(); s <= end;) {
        const char* nl = s;
        while (nl < end && *nl != '\n') ++nl;
        const char* lineStart = s;
        while (wrap && width > 0.f && lineStart < nl) {
            const char* cut = font.CalcWordWrapPositionA(pixelSize / font.FontSize, lineStart, nl, width);
            if (cut >= nl) break;
            if (cut == lineStart) ++cut;  // a word wider than the box still advances
            // A cut with no space on either side fell inside a word. cut[-1] is readable because
            // cut is past lineStart by now.
            if (brokeWord && cut < nl && *cut != ' ' && cut[-1] != ' ') *brokeWord = true;
            lines.emplace_back(lineStart, cut);
            lineStart = cut;
            while (lineStart < nl && *lineStart == ' ') ++lineStart;
        }
        lines.emplace_back(lineStart, nl);
        if (nl == end) break;
        s = nl + 1;
    }
    return lines;
}

// The last line adds its own height without spacing: 3 lines of 20 at spacing 1.5 take 20 * 1.5 *
// 2 + 20 = 80. `lines` must be at least 1, since the unsigned subtraction would wrap at 0.
float BlockHeight(std::size_t lines, float pixelSize, float lineSpacing) {
    return pixelSize * lineSpacing * static_cast<float>(lines - 1) + pixelSize;
}

}  // namespace

ScreenPainter::ScreenPainter(FontAtlas& fonts, GpuTextures& textures) : fonts_(fonts), textures_(textures) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The context borrows the atlas instead of building one, so the atlas has to outlive it.
    context_ = ImGui::CreateContext(fonts_.atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

ScreenPainter::~ScreenPainter() { ImGui::DestroyContext(context_); }

void ScreenPainter::Begin(int width, int height, float deltaSeconds, int framebufferWidth, int framebufferHeight) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    // Framebuffer pixels per screen unit, 1920 over 960 being 2. Unknown sizes leave 0, which
    // makes Polygon skip its texture level estimate.
    const bool known = framebufferWidth > 0 && framebufferHeight > 0;
    pixelsX_ = known ? static_cast<float>(framebufferWidth) / static_cast<float>(width_) : 0.f;
    pixelsY_ = known ? static_cast<float>(framebufferHeight) / static_cast<float>(height_) : 0.f;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // ImGui asserts a positive time step after its first frame, so a paused frame still passes a
    // tiny one.
    io.DeltaTime = deltaSeconds > 1e-4f ? deltaSeconds : 1e-4f;
    ImGui::NewFrame();
    list_ = ImGui::GetBackgroundDrawList();
}

void ScreenPainter::End(int framebufferWidth, int framebufferHeight) {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    list_ = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_.Render(*ImGui::GetDrawData(), framebufferWidth > 0 ? framebufferWidth : width_,
                     framebufferHeight > 0 ? framebufferHeight : height_, textures_.clampSampler());
}

std::uint32_t ScreenPainter::TextureId(const Texture* texture, int unusedLevels) {
    return textures_.Get(texture, unusedLevels);
}

// Places a convex outline, given in 0..1 coordinates, on the parallelogram spanned by corner 0,
// corner 3 (along) and corner 1 (up). Corner 2 is not read.
void ScreenPainter::Polygon(const Vector3 (&corners)[4], const Vector2* polygon, int count, const Texture* texture,
                            const Vector4& uvRect, const Color& tint) {
    if (!list_ || count < 3 || tint.a <= 0.f) return;
    const Vector2 origin(corners[0]), along(Vector2(corners[3]) - origin), up(Vector2(corners[1]) - origin);
    const ImU32 col = PackColor(tint);
    int unusedLevels = 0;
    if (const auto* picture = dynamic_cast<const Texture2D*>(texture); picture && pixelsX_ > 0.f && pixelsY_ > 0.f) {
        // The quad maps its 0..1 coordinates affinely onto the screen (along, up) and onto the
        // texture (uvRect's extent in texels): texels per framebuffer pixel along each screen axis
        // is the inverse map's column, the larger one's length is what a GL takes the level from.
        const float ax = along.x * pixelsX_, ay = along.y * pixelsY_, ux = up.x * pixelsX_, uy = up.y * pixelsY_;
        const float det = ax * uy - ux * ay;
        const float tw = uvRect.z * static_cast<float>(picture->width()), th = uvRect.w * static_cast<float>(picture->height());
        if (std::abs(det) > 1e-12f) {
            // A 256 texel square drawn 64 pixels wide and high has det 4096 and gives 256 * 64 /
            // 4096 = 4 texels per pixel both ways.
            const float perX = std::hypot(tw * uy / det, th * -ay / det), perY = std::hypot(tw * -ux / det, th * ax / det);
            unusedLevels = GpuTextures::LevelsDrawnSmall(picture->width(), picture->height(), std::max(perX, perY));
        }
    }
    list_->PushTextureID(AsId(TextureId(texture, unusedLevels)));
    // The texture goes on first because changing it can start a new draw command. The reserve must
    // match what is written below: 4 corners take 4 vertices and 6 indices.
    list_->PrimReserve((count - 2) * 3, count);
    // Read after PrimReserve, which may restart the vertex numbering, and before the writes, which
    // advance it.
    const auto first = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const Vector2 p = origin + along * polygon[i].x + up * polygon[i].y;
        list_->PrimWriteVtx(ImVec2(p.x, static_cast<float>(height_) - p.y),
                            ImVec2(uvRect.x + uvRect.z * polygon[i].x, uvRect.y + uvRect.w * polygon[i].y), col);
    }
    // A fan around the first vertex, right for convex outlines: 4 corners give 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < count; ++i) {
        list_->PrimWriteIdx(first);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    list_->PopTextureID();
}

void ScreenPainter::Grid(const Vector3 (&corners)[4], const SliceGrid& g, bool centre, const Texture* texture,
                         const Color& tint) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !centre) continue;
            const float x0 = g.x[i], x1 = g.x[i + 1], y0 = g.y[j], y1 = g.y[j + 1];
            // Borders that fill the whole length leave empty middle cells; skipping them also
            // keeps the divisions below from dividing by zero.
            if (x1 - x0 <= 1e-6f || y1 - y0 <= 1e-6f) continue;
            const Vector2 cell[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            // Polygon textures its outline linearly over uvRect; map the cell's corners onto
            // the piece of the texture it shows.
            const float du = g.u[i + 1] - g.u[i], dv = g.v[j + 1] - g.v[j];
            // A cell from x 0.25 to 0.75 showing u 0.1 to 0.9 gets width 0.8 / 0.5 = 1.6 and start
            // 0.1 - 0.25 * 1.6 = -0.3, so x 0.25 lands on 0.1 and x 0.75 on 0.9.
            const Vector4 uv{g.u[i] - x0 * du / (x1 - x0), g.v[j] - y0 * dv / (y1 - y0), du / (x1 - x0), dv / (y1 - y0)};
            Polygon(corners, cell, 4, texture, uv, tint);
        }
}

void ScreenPainter::SpriteRect(const Vector4& r, const Sprite& sprite, const Color& tint, float pixelScale) {
    const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.w, 0}, {r.x + r.z, r.y + r.w, 0}, {r.x + r.z, r.y, 0}};
    if (sprite.hasBorder()) {
        Grid(corners, SliceSprite(sprite.uvRect(), {sprite.rect.z, sprite.rect.w}, sprite.border, {r.z, r.w}, pixelScale), true,
             sprite.texture, tint);
        return;
    }
    const Vector2 whole[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Polygon(corners, whole, 4, sprite.texture, sprite.uvRect(), tint);
}

void ScreenPainter::Rect(const Vector4& r, const Texture* texture, const Color& tint) {
    const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.w, 0}, {r.x + r.z, r.y + r.w, 0}, {r.x + r.z, r.y, 0}};
    const Vector2 whole[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Polygon(corners, whole, 4, texture, {0, 0, 1, 1}, tint);
}

Vector2 ScreenPainter::MeasureText(std::string_view text, float pixelSize) const {
    const ImFont* font = fonts_.FontFor(pixelSize);
    if (!font) return {0, 0};
    const ImVec2 s = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.f, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

bool ScreenPainter::TextFits(const Vector4& box, std::string_view text, float pixelSize, const TextPlacement& place) const {
    const ImFont* font = fonts_.FontFor(pixelSize);
    if (!font || text.empty()) return true;
    bool brokeWord = false;
    const std::vector<Line> lines = BreakLines(*font, text, pixelSize, box.z, place.wrap, &brokeWord);
    // A word split to fit counts as not fitting, so FitText goes on to a smaller size. Half a unit
    // of overrun is tolerated.
    if (brokeWord || BlockHeight(lines.size(), pixelSize, place.lineSpacing) > box.w + 0.5f) return false;
    for (const auto& [b, e] : lines)
        if (font->CalcTextSizeA(pixelSize, FLT_MAX, 0.f, b, e).x > box.z + 0.5f) return false;
    return true;
}

float ScreenPainter::FitText(const Vector4& box, std::string_view text, float pixelSize, float minPixelSize,
                             const TextPlacement& place) const {
    const float floor = std::min(minPixelSize, pixelSize);
    const auto fits = [&](float size) { return TextFits(box, text, size, place); };
    if (text.empty() || fits(pixelSize)) return pixelSize;
    // Whole pixels between the two ends: the largest size that fits.
    int lo = static_cast<int>(std::ceil(floor)), hi = static_cast<int>(std::floor(pixelSize));
    // No whole size in the range, as with 11.5 to 11.8, or none small enough: the minimum is
    // returned even though the text may overflow.
    if (lo > hi || !fits(static_cast<float>(lo))) return floor;
    while (lo < hi) {
        // Rounded up so the range shrinks each time: with lo 12 and hi 13, rounding down would try
        // 12 forever. lo is a size known to fit throughout.
        const int mid = (lo + hi + 1) / 2;
        if (fits(static_cast<float>(mid))) lo = mid;
        else hi = mid - 1;
    }
    return static_cast<float>(lo);
}

void ScreenPainter::Text(const Vector4& box, std::string_view text, float pixelSize, const Color& color,
                         const TextPlacement& place) {
    ImFont* font = fonts_.FontFor(pixelSize);
    if (!list_ || !font || text.empty() || pixelSize <= 0.f || color.a <= 0.f) return;
    const std::vector<Line> lines = BreakLines(*font, text, pixelSize, box.z, place.wrap);
    const float lineHeight = pixelSize * place.lineSpacing;
    const float blockHeight = BlockHeight(lines.size(), pixelSize, place.lineSpacing);
    const float boxTop = static_cast<float>(height_) - (box.y + box.w);  // ImGui space
    // Row 0 is the top, 1 the middle, others the bottom. A block of 60 centred in a box of 40
    // starts 10 above it, spilling equally at both ends.
    float y = place.row == 0 ? boxTop : place.row == 1 ? boxTop + (box.w - blockHeight) * 0.5f : boxTop + box.w - blockHeight;
    const ImU32 col = PackColor(color);
    list_->PushTextureID(font->ContainerAtlas->TexID);
    for (const auto& [b, e] : lines) {
        const float w = font->CalcTextSizeA(pixelSize, FLT_MAX, 0.f, b, e).x;
        const float x = place.column == 0 ? box.x : place.column == 1 ? box.x + (box.z - w) * 0.5f : box.x + box.z - w;
        list_->AddText(font, pixelSize, ImVec2(x, y), col, b, e);
        y += lineHeight;
    }
    list_->PopTextureID();
}

}  // namespace krimble::gl
