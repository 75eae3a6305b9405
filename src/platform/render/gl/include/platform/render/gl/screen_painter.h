#pragma once
// The 2D layer of a frame, drawn through one Dear ImGui draw list: the UI canvases, the overlay
// pass and whatever the app paints on top (the stand-in ad). Positions are screen pixels with
// the origin at the bottom-left, y up, like the rest of the platform; the conversion to
// ImGui's top-left origin happens here and nowhere else.
//
// Use per frame: Begin, paint (later calls on top), End.

#include "platform/core/math.h"
#include "platform/render/gl/draw_list_renderer.h"

#include <cstdint>
#include <string_view>

struct ImDrawList;
struct ImGuiContext;

namespace krimble {
class Engine;
class Sprite;
class Text;
class Texture;
}  // namespace krimble

namespace krimble::gl {

class FontAtlas;
class GpuTextures;
struct SliceGrid;

/// Horizontal and vertical placement of text in its box: 0 left/top, 1 centre, 2 right/bottom.
struct TextPlacement {
    int column = 0;
    int row = 0;
    /// Break lines at word boundaries to fit the box width.
    bool wrap = true;
    float lineSpacing = 1.f;
};

/// Where and how big the painter sets a UI Text: its box in screen pixels, its pixel size after
/// best fit, and its placement.
struct UiTextLayout {
    Vector4 box{0, 0, 0, 0};
    float pixelSize = 0.f;
    TextPlacement place;
};

class ScreenPainter {
public:
    /// Needs a current GL context; `fonts` and `textures` must outlive it.
    ScreenPainter(FontAtlas& fonts, GpuTextures& textures);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    /// Starts the layer over a screen of that many pixels (Screen's size). Given the size of the
    /// framebuffer End will stretch it over, the GL copies of pictures drawn smaller than their
    /// own size leave out the levels they never show (GpuTextures::Get); without it, none does.
    void Begin(int width, int height, float deltaSeconds, int framebufferWidth = 0, int framebufferHeight = 0);
    /// Draws everything painted since Begin into the default framebuffer, stretching the screen
    /// over that many pixels (0: the screen's own size).
    void End(int framebufferWidth = 0, int framebufferHeight = 0);

    /// A texture (null: the colour alone) over the quad of four screen corners (lower-left,
    /// upper-left, upper-right, lower-right), showing `polygon`: a convex outline in 0..1
    /// coordinates of the quad (u right, v up), textured from `uvRect` (x, y, width, height in
    /// 0..1 of the texture, v up).
    void Polygon(const Vector3 (&corners)[4], const Vector2* polygon, int count, const Texture* texture,
                 const Vector4& uvRect, const Color& tint);
    /// The cells of a 3 x 3 grid (image_slice.h) over the quad of four screen corners, as in
    /// Polygon; the middle cell only when `centre`. Empty cells are skipped.
    void Grid(const Vector3 (&corners)[4], const SliceGrid& grid, bool centre, const Texture* texture, const Color& tint);
    /// A sprite over an axis-aligned rectangle: sliced by its border (`pixelScale` screen pixels
    /// per sprite pixel of the border) when it has one, whole otherwise.
    void SpriteRect(const Vector4& rect, const Sprite& sprite, const Color& tint, float pixelScale = 1.f);
    /// A whole texture (null: a plain colour) over an axis-aligned rectangle (x, y of its
    /// lower-left corner, width, height).
    void Rect(const Vector4& rect, const Texture* texture, const Color& tint);
    /// UTF-8 text of `pixelSize` in a box (x, y lower-left, width, height).
    void Text(const Vector4& box, std::string_view text, float pixelSize, const Color& color, const TextPlacement& place);
    /// Width and height in pixels of text set on one line.
    Vector2 MeasureText(std::string_view text, float pixelSize) const;
    /// Whether Text would set `text` at `pixelSize` inside the box: every line within its width
    /// with no word broken across lines, the lines within its height.
    bool TextFits(const Vector4& box, std::string_view text, float pixelSize, const TextPlacement& place) const;
    /// The largest pixel size from `pixelSize` down to `minPixelSize` at which Text would set
    /// `text` inside the box (every line within its width, the lines within its height);
    /// `minPixelSize` when none does. O(log(sizes) x length).
    float FitText(const Vector4& box, std::string_view text, float pixelSize, float minPixelSize,
                  const TextPlacement& place) const;

    /// How PaintUI sets `text` as the layout last placed it.
    UiTextLayout LayoutText(const krimble::Text& text) const;
    /// The UI of every active root canvas, in drawing order (see UIModule).
    void PaintUI(Engine& engine);
    /// This frame's overlay draws (see overlay.h).
    void PaintOverlay(Engine& engine);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::uint32_t TextureId(const Texture* texture, int unusedLevels = 0);

    FontAtlas& fonts_;
    GpuTextures& textures_;
    DrawListRenderer renderer_;
    ImGuiContext* context_ = nullptr;
    ImDrawList* list_ = nullptr;
    int width_ = 0, height_ = 0;
    // Framebuffer pixels per screen pixel, along x and y; 0 while unknown.
    float pixelsX_ = 0.f, pixelsY_ = 0.f;
};

}  // namespace krimble::gl
