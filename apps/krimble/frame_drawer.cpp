#include "frame_drawer.h"

#include "ad_overlay.h"
#include "store_notice.h"
#include "platform/render/texture_2d.h"

#include <iostream>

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
    Texture2D shot(s.framebufferWidth, s.framebufferHeight);
    renderer_.ReadScreen(s.framebufferWidth, s.framebufferHeight, shot);
    // The back buffer's alpha is whatever blending left; a screenshot is opaque.
    for (Color32& p : shot.pixels()) p.a = 255;
    if (!shot.SavePng(path)) return false;
    // What the player asked for (F12, --screenshot) is said even on a quiet console.
    std::cout << "krimble: screenshot " << path << " (" << s.framebufferWidth << " x " << s.framebufferHeight << ")\n";
    return true;
}

}  // namespace krimble
