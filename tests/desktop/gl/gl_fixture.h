#pragma once
// A scene built in code, drawn by the GL backend into a small portrait framebuffer and read
// back. The GL context is made once per process and never torn down: Mesa's teardown leaks
// from unloaded libraries that no suppression can name.

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/screen_painter.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace krimble::test {

/// True once an ES 3.0 context is current (made on first call).
bool GlContextReady();

inline constexpr int kShotWidth = 90;
inline constexpr int kShotHeight = 160;

class GlScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Build(std::function<void(Engine&)> builder);
    /// One frame ticked, drawn (cameras, UI, overlay) and read back, bottom row first.
    Texture2D Shot();

    /// A camera at `position` looking along +z, tagged MainCamera.
    static Camera* MakeCamera(Engine& e, const Vector3& position, const Color& background);
    /// A mesh with its own material (kept by the fixture).
    MeshRenderer* MakeMesh(Engine& e, const char* mesh, const Vector3& position, const Color& color,
                           const char* shader = "unlit");

    /// Pixel at a fraction of the width and height (0, 0 the bottom-left).
    static Color32 At(const Texture2D& t, float fx, float fy);
    static bool Near(Color32 a, Color32 b, int tolerance = 6);

    Engine engine;
    std::unique_ptr<gl::FontAtlas> fonts;
    std::unique_ptr<gl::GlRenderer> renderer;
    std::unique_ptr<gl::ScreenPainter> painter;
    std::vector<std::unique_ptr<Material>> materials;
};

}  // namespace krimble::test
