// The picture of what holds still, kept between frames: each frame must equal a full draw of the
// same scene (a second renderer that keeps nothing), while the kept picture is drawn again only
// when what it shows changes, and the cases it cannot serve take the full path.

#include "gl_fixture.h"

#include "platform/render/assets.h"
#include "platform/render/light.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/glb_builder.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace krimble::test {
namespace {

constexpr Color32 kRoomBackdrop{20, 30, 60, 255};

class KeptBackground : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        full = std::make_unique<gl::GlRenderer>(*fonts);
        full->SetKeepBackground(false);
    }
    void TearDown() override {
        full.reset();
        GlScene::TearDown();
    }
    // A lit wall with a still box and a box that can move in front of it, under a light slanting
    // across so that both shadows fall on the wall.
    void BuildRoom(const Vector3& cameraAt = {0, 0, -4}) {
        Build([&](Engine& e) {
            camera = MakeCamera(e, cameraAt, FromColor32(kRoomBackdrop));
            wall = MakeMesh(e, "quad", {0, 0, 1}, Color::White(), "standard");
            wall->transform()->SetLocalScale(Vector3(6, 6, 1));
            MakeMesh(e, "box", {-1.2f, 1.f, 0}, {0.9f, 0.5f, 0.3f, 1}, "standard")->transform()->SetLocalScale(Vector3(0.4f));
            mover = MakeMesh(e, "sphere", {0.6f, 0, 0}, {0.3f, 0.6f, 0.9f, 1}, "standard");
            mover->transform()->SetLocalScale(Vector3(0.5f));
            GameObject* sun = e.CreateObject("Sun");
            sun->transform()->SetLocalRotation(Euler(10, 20, 0));
            auto* l = sun->AddComponent<Light>();
            l->shadows = true;
            l->shadowStrength = 1.f;
        });
    }
    // One tick, drawn by the renderer that keeps the background; true when the full draw of the
    // same moment gives the same pixels (where not, the first difference is reported).
    bool FrameMatchesFullDraw() {
        engine.Tick(0.02);
        Texture2D kept(1, 1), plain(1, 1);
        renderer->RenderFrame(engine, kShotWidth, kShotHeight);
        renderer->ReadScreen(kShotWidth, kShotHeight, kept);
        stats = renderer->stats();
        full->RenderFrame(engine, kShotWidth, kShotHeight);
        full->ReadScreen(kShotWidth, kShotHeight, plain);
        for (int y = 0; y < kShotHeight; ++y)
            for (int x = 0; x < kShotWidth; ++x)
                if (!Near(kept.GetPixel32(x, y), plain.GetPixel32(x, y), 0)) {
                    const Color32 a = kept.GetPixel32(x, y), b = plain.GetPixel32(x, y);
                    ADD_FAILURE() << "pixel " << x << "," << y << ": kept " << int(a.r) << " " << int(a.g) << " " << int(a.b)
                                  << ", full " << int(b.r) << " " << int(b.g) << " " << int(b.b);
                    return false;
                }
        return true;
    }
    // Frames until everything that holds still counts as still (the renderer's first few frames
    // are drawn in full, then its items must hold for a few more).
    void Settle() {
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(FrameMatchesFullDraw());
    }

    std::unique_ptr<gl::GlRenderer> full;
    gl::GlRenderer::Stats stats;
    Camera* camera = nullptr;
    MeshRenderer* wall = nullptr;
    MeshRenderer* mover = nullptr;
};

TEST_F(KeptBackground, AMovingCastersShadowOverStillSurfacesEqualsTheFullDraw) {
    BuildRoom();
    Settle();
    // The sphere sweeps across in front of the wall, its shadow over the wall and past the still
    // box's shadow; the kept picture serves every frame and only the shadowed part is drawn again.
    int redrawn = 0;
    for (int i = 0; i < 12; ++i) {
        mover->transform()->SetLocalPosition({1.5f - 0.25f * static_cast<float>(i), 0.2f * static_cast<float>(i % 3), 0});
        ASSERT_TRUE(FrameMatchesFullDraw()) << "frame " << i;
        redrawn += stats.stillRedraws;
        // The first move takes the sphere out of the kept picture and the still casters' map.
        const int drawn = i == 0 ? 1 : 0;
        EXPECT_EQ(stats.backgroundsKept, 1 - drawn) << "frame " << i;
        EXPECT_EQ(stats.backgroundsDrawn, drawn) << "frame " << i;
        EXPECT_EQ(stats.stillShadowMapsDrawn, drawn) << "frame " << i;
    }
    EXPECT_GT(redrawn, 0) << "the wall is drawn again under the moving shadow";

    // Stopped: after a few frames the sphere is part of the kept picture, and nothing is drawn
    // again at all.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(FrameMatchesFullDraw());
    EXPECT_EQ(stats.backgroundsKept, 1);
    EXPECT_EQ(stats.stillRedraws, 0);
    EXPECT_EQ(stats.meshDraws, 0) << "a still frame draws no mesh";
}

TEST_F(KeptBackground, ABendingArmsShadowEqualsTheFullDraw) {
    // A skinned strip whose far end swings: its shadow is found part by part, and the strip's
    // triangles span both of its joints.
    namespace fs = std::filesystem;
    Assets::Clear();
    const fs::path root = fs::temp_directory_path() / ("krimble_kept_background_" + std::to_string(::getpid()));
    fs::create_directories(root / "models");
    std::ofstream(root / "models" / "two.glb", std::ios::binary) << TwoPartModel().Bytes();
    Assets::SetRoot(root.string());
    GameObject* hand = nullptr;
    BuildRoom({1, 0.5f, -5});
    GameObject* shoulder = engine.CreateObject("Shoulder");
    shoulder->transform()->SetLocalPosition({-0.5f, -0.5f, 0});
    hand = engine.CreateObject("Hand");
    hand->transform()->SetLocalPosition({1.5f, -0.5f, 0});
    auto* skin = engine.CreateObject("Arm")->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = "models/two.glb#Arm";
    skin->bones = {shoulder->transform(), hand->transform()};
    mover->gameObject()->SetActive(false);
    Settle();
    int redrawn = 0;
    for (int i = 0; i < 10; ++i) {
        hand->transform()->SetLocalPosition({1.5f - 0.1f * static_cast<float>(i), -0.5f + 0.25f * static_cast<float>(i), 0});
        ASSERT_TRUE(FrameMatchesFullDraw()) << "frame " << i;
        redrawn += stats.stillRedraws;
    }
    EXPECT_GT(redrawn, 0);
    Assets::Clear();
    Assets::SetRoot("assets");
    fs::remove_all(root);
}

TEST_F(KeptBackground, IsDrawnAgainWhenTheCameraMovesOrWhatItShowsChanges) {
    BuildRoom();
    // Nothing is still in the first frame: no kept picture is made for it.
    ASSERT_TRUE(FrameMatchesFullDraw());
    EXPECT_EQ(stats.backgroundsKept + stats.backgroundsDrawn, 0);
    Settle();
    EXPECT_EQ(stats.backgroundsKept, 1);

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"the camera moves", [&] { camera->transform()->SetLocalPosition({0.3f, 0.1f, -4.f}); }},
        {"a still item's colour changes", [&] { wall->sharedMaterial()->color = {0.8f, 1.f, 0.8f, 1}; }},
        {"a still item is moved", [&] { engine.FindByPath("/box")->transform()->SetLocalPosition({-1.f, 0.6f, 0}); }},
        {"the light turns", [&] { engine.FindByPath("/Sun")->transform()->SetLocalRotation(Euler(15, 30, 0)); }},
        {"a still item is taken away", [&] { engine.FindByPath("/box")->SetActive(false); }},
    };
    for (const Change& c : changes) {
        c.apply();
        ASSERT_TRUE(FrameMatchesFullDraw()) << c.what;
        EXPECT_EQ(stats.backgroundsDrawn, 1) << c.what;
        Settle();
        EXPECT_EQ(stats.backgroundsKept, 1) << c.what << ": kept again once still";
    }
}

TEST_F(KeptBackground, WhatItCannotServeTakesTheFullPath) {
    struct Case {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"two cameras on the screen",
         [&] {
             Camera* second = MakeCamera(engine, {0, 0, -6}, FromColor32(kRoomBackdrop));
             second->clearFlags = CameraClearFlags::DEPTH;
             second->depth = 1;
         }},
        {"a camera that clears only depth", [&] { camera->clearFlags = CameraClearFlags::DEPTH; }},
        {"keeping turned off", [&] { renderer->SetKeepBackground(false); }},
    };
    for (const Case& c : cases) {
        BuildRoom();
        renderer->SetKeepBackground(true);
        c.set();
        for (int i = 0; i < 6; ++i) {
            mover->transform()->SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
            ASSERT_TRUE(FrameMatchesFullDraw()) << c.what;
            EXPECT_EQ(stats.backgroundsKept + stats.backgroundsDrawn, 0) << c.what;
        }
    }
}

}  // namespace
}  // namespace krimble::test
