#include "frame_drawer.h"

#include "ad_overlay.h"
#include "platform/core/log.h"
#include "platform/render/texture_2d.h"

namespace krimble {

void FrameDrawer::Draw(Engine& engine, const AdOverlay& ads, int width, int height, float dt) {
    renderer_.RenderFrame(engine, width, height);
    painter_.Begin(width, height, dt);
    painter_.PaintUI(engine);
    painter_.PaintOverlay(engine);
    ads.Paint(painter_, engine);
    painter_.End();
    renderer_.EndFrame();
}

void FrameDrawer::DrawBaseline(Engine& engine, bool withUi, int width, int height, float dt) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    painter_.Begin(width, height, dt);
    if (withUi) painter_.PaintUI(engine);
    painter_.End();
    renderer_.EndFrame();
}

bool FrameDrawer::SaveScreenshot(const std::string& path, int width, int height) {
    Texture2D shot(width, height);
    renderer_.ReadScreen(width, height, shot);
    // The back buffer's alpha is whatever blending left; a screenshot is opaque.
    for (Color32& p : shot.pixels()) p.a = 255;
    if (!shot.SavePng(path)) return false;
    Log::Info("screenshot: {} ({} x {})", path, width, height);
    return true;
}

}  // namespace krimble
