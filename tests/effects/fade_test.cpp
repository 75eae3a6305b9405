// The screen fade: the unpainted hold, the opacity schedule, the growing rectangle, the single
// callback, and the snapshot taken through the render-texture read-back.

#include "caseflow/krimble_manager.h"
#include "effects/fade_cam_effect.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace krimble::test {
namespace {

// 1/64 s frames keep every sum of frame times exact in float.
constexpr double kFadeFrame = 1.0 / 64.0;

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        engine.RegisterScene("s", [&](Engine& e) {
            GameObject* cam = e.CreateObject("MainCamera");
            cam->tag = "MainCamera";
            camera = cam->AddComponent<Camera>();
            GameObject* surface = e.CreateObject("Surface");
            test = surface->AddComponent<MeshRenderer>();
            test->mesh = "quad";
            test->SetSharedMaterial(&material);
            fade = e.CreateObject("Fade")->AddComponent<FadeCamEffect>();
            fade->test = test;
            fade->fadeColor = {0.2f, 0.4f, 0.6f, 1.f};
        });
        engine.LoadSceneNow("s");
        // The case controller's field is all the fade reads of it; its behaviour is not needed.
        manager.mainMenuCamera = camera->gameObject();
        KrimbleManager::instance = &manager;
    }
    void TearDown() override {
        KrimbleManager::instance = nullptr;
        RenderTexture::SetReadback(nullptr);
    }

    void Start(float hold, float fadeTime) {
        fade->blackScreenDuration = hold;
        fade->fadeTime = fadeTime;
        fade->FadeEffectStart([this] { ++callbacks; });
    }
    // One frame; the overlay draws it recorded.
    std::vector<OverlayDraw> Pass() {
        engine.Tick(kFadeFrame);
        return Overlay::Draws();
    }

    Engine engine;
    KrimbleManager manager;
    Material material{"surface"};
    Camera* camera = nullptr;
    MeshRenderer* test = nullptr;
    FadeCamEffect* fade = nullptr;
    int callbacks = 0;
};

TEST_F(FadeTest, HoldsUnpaintedThenFadesLinearlyAndCallsBackOnceInTheLastPaintedPass) {
    Start(0.5f, 1.f);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(Pass().empty()) << "hold pass " << i;
    for (int k = 1; k <= 64; ++k) {
        const auto draws = Pass();
        ASSERT_EQ(draws.size(), 1u) << "fade pass " << k;
        EXPECT_FLOAT_EQ(draws[0].tint.a, 1.f - k / 64.f) << k;
        EXPECT_EQ(draws[0].order, 100 * k);
        EXPECT_EQ(draws[0].texture, fade->_texture);
        EXPECT_EQ(callbacks, k == 64 ? 1 : 0) << k;
    }
    EXPECT_FALSE(fade->basla);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(FadeTest, WithoutHoldPaintsFromTheFirstPass) {
    Start(0.f, 1.f);
    const auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].tint.a, 63.f / 64.f);
}

TEST_F(FadeTest, GrowsFromTheCentreByThreeHundredPixelsPerSecond) {
    Start(0.f, 2.f);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rect, (OverlayRect{0.f, 0.f, w, h}));
    for (int k = 2; k <= 64; ++k) Pass();
    EXPECT_FLOAT_EQ(fade->index, 300.f);
    draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].rect, (OverlayRect{-150.f, -150.f, w + 300.f, h + 300.f}));
}

TEST_F(FadeTest, SecondFadeTakesANewSnapshotButPaintsNothingAndNeverCallsBack) {
    Start(0.f, 0.25f);
    for (int k = 0; k < 16; ++k) Pass();
    ASSERT_EQ(callbacks, 1);

    int second = 0;
    const std::uint64_t version = fade->_texture->version();
    fade->FadeEffectStart([&] { ++second; });
    EXPECT_GT(fade->_texture->version(), version);
    for (int k = 0; k < 40; ++k) EXPECT_TRUE(Pass().empty());
    EXPECT_EQ(second, 0);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(FadeTest, ASnapshotOfADestroyedFadeGoesInTheNextFrameNotAtTheNextFade) {
    // The reload that ends a case destroys the fade with its snapshot still referenced by the
    // frame's overlay draw: it must outlive that frame, and no more (a whole screen, in memory
    // and in GL, would otherwise wait a case for the next fade).
    Start(0.f, 0.25f);
    // Watched from here: an earlier test's snapshot, let go as this one is taken, may have left
    // its address to it.
    static std::vector<const Texture*> destroyed;
    destroyed.clear();
    Texture::OnDestroyed([](const Texture* t) { destroyed.push_back(t); });
    struct Unhook {
        ~Unhook() { Texture::OnDestroyed(nullptr); }
    } unhook;
    const Texture* snapshot = fade->_texture;
    ASSERT_NE(snapshot, nullptr);
    for (int k = 0; k < 16; ++k) Pass();
    ASSERT_EQ(callbacks, 1);
    const auto gone = [&] { return std::find(destroyed.begin(), destroyed.end(), snapshot) != destroyed.end(); };
    engine.LoadSceneNow("s");  // within the frame that painted it last
    EXPECT_FALSE(gone()) << "kept while the frame may still paint it";
    Pass();
    EXPECT_TRUE(gone()) << "the next frame's overlay pass lets it go";
}

TEST_F(FadeTest, FadesWithoutACallback) {
    fade->fadeTime = 0.25f;
    fade->FadeEffectStart({});
    for (int k = 0; k < 16; ++k) Pass();
    EXPECT_FALSE(fade->basla);
}

TEST_F(FadeTest, RunningFromTheSceneWithoutASnapshotPaintsNothing) {
    fade->fadeTime = 0.25f;
    fade->basla = true;
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(Pass().empty());
    EXPECT_FALSE(fade->basla);
}

TEST_F(FadeTest, ZeroFadeTimeEndsInTheFirstPassEvenAnEmptyOne) {
    Start(0.f, 0.f);
    engine.Tick(0.0);  // 0 / 0 must not leave the opacity undefined and the fade stuck
    ASSERT_EQ(Overlay::Draws().size(), 1u);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(fade->basla);
}

// Nothing draws headless: the snapshot is one blank pixel (not a screen of them), and the fade's
// passes change only the tint, never the snapshot (a change would upload it again).
TEST_F(FadeTest, HeadlessSnapshotIsOneBlankPixelWithTheFadeColourAndThePassesLeaveItAlone) {
    Start(0.f, 1.f);
    Texture2D* snap = fade->_texture;
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->width(), 1);
    EXPECT_EQ(snap->height(), 1);
    EXPECT_EQ(snap->GetPixel32(0, 0), ToColor32({0.2f, 0.4f, 0.6f, 1.f}));
    EXPECT_EQ(test->material()->mainTexture, snap);
    const std::uint64_t version = snap->version();
    const auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].tint.a, 63.f / 64.f);
    EXPECT_EQ(snap->version(), version);
    EXPECT_EQ(snap->GetPixel32(0, 0), ToColor32({0.2f, 0.4f, 0.6f, 1.f}));
    EXPECT_EQ(camera->targetTexture, nullptr);
}

TEST_F(FadeTest, WithoutAMenuCameraTheSnapshotIsBlankAndTheFadeStillCallsBack) {
    KrimbleManager::instance = nullptr;
    Start(0.f, 0.25f);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::WARNING);
    EXPECT_EQ(fade->_texture->width(), 1);
    for (int k = 0; k < 16; ++k) ASSERT_EQ(Pass().size(), 1u);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(FadeTest, SnapshotIsTheMenuCameraRenderedIntoAnOffScreenTarget) {
    // What a drawing backend does: render the cameras aimed at the target, then copy.
    const Camera* aimed = nullptr;
    int targetDepth = 0;
    RenderTexture::SetReadback([&](const RenderTexture& rt, Texture2D& into) {
        if (camera->targetTexture == &rt) aimed = camera;
        targetDepth = rt.depthBits;
        into.Fill({1.f, 0.f, 0.f, 1.f});
        return true;
    });
    Start(0.f, 1.f);
    EXPECT_EQ(aimed, camera);
    EXPECT_EQ(targetDepth, 24);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(fade->_texture->width(), Screen::width());
    EXPECT_EQ(fade->_texture->height(), Screen::height());
    EXPECT_EQ(fade->_texture->GetPixel32(7, 3), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace krimble::test
