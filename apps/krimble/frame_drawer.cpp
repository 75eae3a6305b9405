#include "frame_drawer.h"

#include "ad_overlay.h"
#include "png_stream.h"
#include "store_notice.h"
#include "platform/core/log.h"
#include "platform/render/texture_2d.h"

#include <iostream>
#include <vector>

namespace krimble {

void FrameDrawer::Draw(Engine& engine, const AdOverlay& ads, const Surface& s, float dt) {
    renderer_.RenderFrame(engine, s.framebufferWidth, s.framebufferHeight);
    painter_.Begin(s.screenWidth, s.screenHeight, dt, s.framebufferWidth, s.framebufferHeight);
    painter_.PaintUI(engine);
    painter_.PaintOverlay(engine);
    PaintStoreNotice(painter_);
    ads.Paint(painter_, engine);
    painter_.End(s.framebufferWidth, s.framebufferHeight);
    renderer_.EndFrame();
}

void FrameDrawer::DrawBaseline(Engine& engine, bool withUi, const Surface& s, float dt) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.framebufferWidth, s.framebufferHeight);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    painter_.Begin(s.screenWidth, s.screenHeight, dt, s.framebufferWidth, s.framebufferHeight);
    if (withUi) painter_.PaintUI(engine);
    painter_.End(s.framebufferWidth, s.framebufferHeight);
    renderer_.EndFrame();
}

void FrameDrawer::DrawStoreInUse(const std::string& path, const Surface& s, float dt) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.framebufferWidth, s.framebufferHeight);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    painter_.Begin(s.screenWidth, s.screenHeight, dt, s.framebufferWidth, s.framebufferHeight);
    PaintStoreInUse(painter_, path);
    painter_.End(s.framebufferWidth, s.framebufferHeight);
    renderer_.EndFrame();
}

bool FrameDrawer::SaveScreenshot(const std::string& path, const Surface& s) {
    // Read and written a band of rows at a time: the whole image, its filtered copy and its
    // compressed copy would be three screens' worth of memory at once.
    constexpr int kBandRows = 32;
    const int w = s.framebufferWidth, h = s.framebufferHeight;
    PngStream png;
    bool written = png.Open(path, w, h);
    std::vector<Color32> row(static_cast<std::size_t>(w > 0 ? w : 0));
    written = written && renderer_.ReadScreenRows(w, h, kBandRows, [&](const Color32* rows, int count) {
        // A file starts at the top row; a band comes bottom row first.
        for (int r = count - 1; r >= 0; --r) {
            const Color32* from = rows + static_cast<std::size_t>(r) * row.size();
            // The back buffer's alpha is whatever blending left; a screenshot is opaque.
            for (std::size_t x = 0; x < row.size(); ++x) row[x] = {from[x].r, from[x].g, from[x].b, 255};
            if (!png.Row(reinterpret_cast<const std::uint8_t*>(row.data()))) return false;
        }
        return true;
    });
    if (!written || !png.Finish()) {
        Log::Error("screenshot {}: {}", path, png.error().empty() ? "cannot write the file" : png.error());
        return false;
    }
    // What the player asked for (F12, --screenshot) is said even on a quiet console.
    std::cout << "krimble: screenshot " << path << " (" << s.framebufferWidth << " x " << s.framebufferHeight << ")\n";
    return true;
}

}  // namespace krimble
