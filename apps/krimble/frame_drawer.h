#pragma once
// The GL side of the desktop game: the font, the scene renderer and the 2D layer, made once the
// window's context is current and destroyed before it.

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/screen_painter.h"

#include <string>

namespace krimble {

class AdOverlay;
class Engine;

/// The game's screen (Screen's size, which the UI and pointer use) and the window's pixels it is
/// stretched over; the two differ only when a replay fixes the screen.
struct Surface {
    int screenWidth = 0, screenHeight = 0;
    int framebufferWidth = 0, framebufferHeight = 0;
};

class FrameDrawer {
public:
    FrameDrawer() : renderer_(fonts_), painter_(fonts_, renderer_.textures()) {}

    /// The whole frame into the default framebuffer: cameras, UI, overlay, ad.
    void Draw(Engine& engine, const AdOverlay& ads, const Surface& surface, float dt);
    /// Only a clear and a full-screen message that the store at `path` is in use elsewhere.
    void DrawStoreInUse(const std::string& path, const Surface& surface, float dt);
    /// Only a clear and the 2D layer (empty, or the UI when `withUi`): the bench's baseline.
    void DrawBaseline(Engine& engine, bool withUi, const Surface& surface, float dt);
    /// Saves what was drawn (before the swap) as a PNG; false with one error line on failure.
    bool SaveScreenshot(const std::string& path, const Surface& surface);

    gl::GlRenderer& renderer() { return renderer_; }

private:
    gl::FontAtlas fonts_;
    gl::GlRenderer renderer_;
    gl::ScreenPainter painter_;
};

}  // namespace krimble
