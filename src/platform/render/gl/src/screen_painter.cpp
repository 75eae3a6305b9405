#include "platform/render/gl/screen_painter.h"

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gpu_textures.h"
#include "platform/render/gl/world_batch.h"

#include <imgui.h>

#include <cfloat>
#include <string>
#include <vector>

namespace krimble::gl {
namespace {

ImTextureID AsId(std::uint32_t glName) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(glName)); }

}  // namespace

ScreenPainter::ScreenPainter(FontAtlas& fonts, GpuTextures& textures) : fonts_(fonts), textures_(textures) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(fonts_.atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::SetCurrentContext(previous ? previous : context_);
}

ScreenPainter::~ScreenPainter() { ImGui::DestroyContext(context_); }

void ScreenPainter::Begin(int width, int height, float deltaSeconds) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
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

std::uint32_t ScreenPainter::TextureId(const Texture* texture) { return textures_.Get(texture); }

void ScreenPainter::Polygon(const Vector3 (&corners)[4], const Vector2* polygon, int count, const Texture* texture,
                            const Vector4& uvRect, const Color& tint) {
    if (!list_ || count < 3 || tint.a <= 0.f) return;
    const Vector2 origin(corners[0]), along(Vector2(corners[3]) - origin), up(Vector2(corners[1]) - origin);
    const ImU32 col = PackColor(tint);
    list_->PushTextureID(AsId(TextureId(texture)));
    list_->PrimReserve((count - 2) * 3, count);
    const auto first = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const Vector2 p = origin + along * polygon[i].x + up * polygon[i].y;
        list_->PrimWriteVtx(ImVec2(p.x, static_cast<float>(height_) - p.y),
                            ImVec2(uvRect.x + uvRect.z * polygon[i].x, uvRect.y + uvRect.w * polygon[i].y), col);
    }
    for (int i = 1; i + 1 < count; ++i) {
        list_->PrimWriteIdx(first);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    list_->PopTextureID();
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

void ScreenPainter::Text(const Vector4& box, std::string_view text, float pixelSize, const Color& color,
                         const TextPlacement& place) {
    ImFont* font = fonts_.FontFor(pixelSize);
    if (!list_ || !font || text.empty() || pixelSize <= 0.f || color.a <= 0.f) return;
    const char* end = text.data() + text.size();
    // Lines: at each newline, and where a word would cross the box's width.
    std::vector<std::pair<const char*, const char*>> lines;
    for (const char* s = text.data(); s <= end;) {
        const char* nl = s;
        while (nl < end && *nl != '\n') ++nl;
        const char* lineStart = s;
        while (place.wrap && box.z > 0.f && lineStart < nl) {
            const char* cut = font->CalcWordWrapPositionA(pixelSize / font->FontSize, lineStart, nl, box.z);
            if (cut >= nl) break;
            if (cut == lineStart) ++cut;  // a word wider than the box still advances
            lines.emplace_back(lineStart, cut);
            lineStart = cut;
            while (lineStart < nl && *lineStart == ' ') ++lineStart;
        }
        lines.emplace_back(lineStart, nl);
        if (nl == end) break;
        s = nl + 1;
    }
    const float lineHeight = pixelSize * place.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + pixelSize;
    const float boxTop = static_cast<float>(height_) - (box.y + box.w);  // ImGui space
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
