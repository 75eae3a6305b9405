// The scene as the GL backend draws it: placement and handedness, culling, lighting, blending,
// render textures read back, and each kind of batched geometry.

#include "gl_fixture.h"

#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace krimble::test {
namespace {

constexpr Color32 kSky{20, 30, 60, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

Color Of(Color32 c) { return FromColor32(c); }

using SceneDraw = GlScene;

TEST_F(SceneDraw, ObjectsLandWhereTheLeftHandedCameraSeesThem) {
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Of(kSky));
        // +x is to the right, +y up, and +z away from a camera looking along +z.
        MakeMesh(e, "box", {1.f, -1.f, 0}, Of(kRed))->transform()->SetLocalScale(Vector3(0.6f));
        MakeMesh(e, "box", {-1.f, -1.f, 0}, Of(kGreen))->transform()->SetLocalScale(Vector3(0.6f));
        MakeMesh(e, "box", {0, 1.5f, 0}, Of(kBlue))->transform()->SetLocalScale(Vector3(0.6f));
        // Behind the blue box, larger: hidden where the blue box is.
        MakeMesh(e, "box", {0, 1.5f, 2.f}, Of(kRed))->transform()->SetLocalScale(Vector3(1.f, 1.f, 0.2f));
    });
    const Texture2D shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.5f + 1.f / 3.2f, 0.5f - 1.f / 5.77f), kRed));
    EXPECT_TRUE(Near(At(shot, 0.5f - 1.f / 3.2f, 0.5f - 1.f / 5.77f), kGreen));
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f + 1.5f / 5.77f), kBlue));
    EXPECT_TRUE(Near(At(shot, 0.02f, 0.98f), kSky));
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), kSky));
}

TEST_F(SceneDraw, QuadsShowTheirFrontOnlyEvenWhenMirrored) {
    struct Case {
        Vector3 euler, scale;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}, true},     // faces -z, towards the camera
        {{0, 180, 0}, {1, 1, 1}, false},  // turned away
        {{0, 0, 0}, {-1, 1, 1}, true},    // mirrored: the winding flips with it
        {{0, 180, 0}, {-1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        Engine fresh;
        fresh.MakeCurrent();
        fresh.RegisterScene("s", [&](Engine& e) {
            MakeCamera(e, {0, 0, -3}, Of(kSky));
            MeshRenderer* q = MakeMesh(e, "quad", {0, 0, 0}, Of(kRed));
            q->transform()->SetLocalRotation(Euler(c.euler));
            q->transform()->SetLocalScale(c.scale);
        });
        fresh.LoadSceneNow("s");
        fresh.Tick(0.02);
        renderer->RenderFrame(fresh, kShotWidth, kShotHeight);
        Texture2D shot(1, 1);
        renderer->ReadScreen(kShotWidth, kShotHeight, shot);
        EXPECT_EQ(Near(At(shot, 0.5f, 0.5f), kRed), c.visible) << "euler y " << c.euler.y << " scale x " << c.scale.x;
    }
    engine.MakeCurrent();
}

TEST_F(SceneDraw, TheDirectionalLightLightsTheSideItShinesOn) {
    for (const float yaw : {-90.f, 90.f}) {  // shining towards -x (from the right), then towards +x
        Engine fresh;
        fresh.MakeCurrent();
        fresh.RegisterScene("s", [&](Engine& e) {
            MakeCamera(e, {0, 0, -4}, Of(kSky));
            MakeMesh(e, "sphere", {0, 0, 0}, Color::White(), "standard")->transform()->SetLocalScale(Vector3(1.5f));
            GameObject* sun = e.CreateObject("Sun");
            sun->transform()->SetLocalRotation(Euler(0, yaw, 0));
            sun->AddComponent<Light>();
        });
        fresh.LoadSceneNow("s");
        fresh.Tick(0.02);
        renderer->RenderFrame(fresh, kShotWidth, kShotHeight);
        Texture2D shot(1, 1);
        renderer->ReadScreen(kShotWidth, kShotHeight, shot);
        const int right = At(shot, 0.75f, 0.5f).r, left = At(shot, 0.25f, 0.5f).r;
        if (yaw < 0) EXPECT_GT(right, left + 60) << "light from the right";
        else EXPECT_GT(left, right + 60) << "light from the left";
    }
    engine.MakeCurrent();
}

TEST_F(SceneDraw, TransparentMaterialsBlendOverWhatIsBehind) {
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -3}, Of(kSky));
        MakeMesh(e, "box", {0, 0, 1}, Of(kRed))->transform()->SetLocalScale(Vector3(3.f));
        MakeMesh(e, "quad", {0, 0, -1}, {0, 0, 1, 0.5f}, "transparent")->transform()->SetLocalScale(Vector3(4.f));
    });
    const Color32 c = At(Shot(), 0.5f, 0.5f);
    // Half blue over red; the transparent shader is lit, so blue is dimmed by the light.
    EXPECT_NEAR(c.r, 128, 8);
    EXPECT_GT(c.b, 40);
    EXPECT_LT(c.g, 8);
}

TEST_F(SceneDraw, EveryMaterialOfARendererDrawsInTurn) {
    // A red base, then green over it, then half-transparent blue over both: a face over a head.
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -3}, Of(kSky));
        MeshRenderer* r = MakeMesh(e, "quad", {0, 0, 0}, Of(kRed), "unlit");
        r->transform()->SetLocalScale(Vector3(3.f));
        const std::pair<Color, const char*> layers[] = {{Of(kGreen), "unlit"}, {{0, 0, 1, 0.5f}, "transparent"}};
        for (const auto& [color, shader] : layers) {
            auto m = std::make_unique<Material>("layer");
            m->shader = shader;
            m->color = color;
            r->sharedMaterials.push_back(m.get());
            materials.push_back(std::move(m));
        }
    });
    const Color32 c = At(Shot(), 0.5f, 0.5f);
    EXPECT_LT(c.r, 8) << "the red base is covered";
    EXPECT_GT(c.g, 60) << "green shows through the half-transparent blue";
    EXPECT_GT(c.b, 40);
}

TEST_F(SceneDraw, ARenderTextureReadsBackWhatItsCameraSeesNow) {
    RenderTexture target(32, 16);
    Camera* offscreen = nullptr;
    MeshRenderer* box = nullptr;
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Of(kSky));
        offscreen = MakeCamera(e, {10, 0, -3}, {1, 1, 0, 1});
        offscreen->gameObject()->tag = "Untagged";
        offscreen->targetTexture = &target;
        box = MakeMesh(e, "box", {10, 0, 0}, Of(kRed));
    });
    Texture2D snapshot(1, 1);
    target.ReadPixels(snapshot);
    ASSERT_EQ(snapshot.width(), 32);
    ASSERT_EQ(snapshot.height(), 16);
    EXPECT_TRUE(Near(snapshot.GetPixel32(16, 8), kRed));
    EXPECT_TRUE(Near(snapshot.GetPixel32(0, 0), {255, 255, 0, 255}));
    // The read-back renders at the moment it is asked, not from the last frame.
    box->transform()->SetLocalPosition({20, 0, 0});
    target.ReadPixels(snapshot);
    EXPECT_TRUE(Near(snapshot.GetPixel32(16, 8), {255, 255, 0, 255}));
    // And a material can show the texture on screen.
    MeshRenderer* screen = MakeMesh(engine, "quad", {0, 0, 0}, Color::White());
    screen->transform()->SetLocalScale(Vector3(10.f));
    screen->sharedMaterial()->mainTexture = &target;
    box->transform()->SetLocalPosition({10, 0, 0});
    EXPECT_TRUE(Near(At(Shot(), 0.5f, 0.5f), kRed));
}

TEST_F(SceneDraw, ATextureWithoutMipmapsStillDraws) {
    // One level only: a sampler that filters between levels must still find it complete (an
    // incomplete texture samples black), shrunk on screen or not, and again after a change.
    Texture2D picture(64, 64);
    picture.mipmaps = false;
    picture.Fill(Color(1, 0, 0, 1));
    picture.Apply();
    MeshRenderer* quad = nullptr;
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Of(kSky));
        quad = MakeMesh(e, "quad", {0, 0, 0}, Color::White());
        quad->sharedMaterial()->mainTexture = &picture;
    });
    EXPECT_TRUE(Near(At(Shot(), 0.5f, 0.5f), kRed)) << "shrunk to a few pixels";
    quad->transform()->SetLocalScale(Vector3(10.f));
    EXPECT_TRUE(Near(At(Shot(), 0.5f, 0.5f), kRed)) << "over the whole view";
    picture.Fill(Color(0, 1, 0, 1));
    picture.Apply();
    EXPECT_TRUE(Near(At(Shot(), 0.5f, 0.5f), kGreen)) << "uploaded again";
}

TEST_F(SceneDraw, AShrunkTextureShowsTheMeanOfItsTexels) {
    // Columns of red and blue, a texel wide: drawn a few pixels across, the smaller copies it is
    // read from must hold their mean (a missing level samples black, level 0 alone one stripe),
    // at a power of two and at a size that halves down to odd ones (3 x 1); after a change in
    // place, and after it gains smaller copies it was first uploaded without.
    const auto stripes = [](Texture2D& t) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.SetPixel32(x, y, x % 2 ? kBlue : kRed);
        t.Apply();
    };
    for (const auto& [w, h] : {std::pair{64, 64}, std::pair{48, 20}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Texture2D picture(w, h);
        stripes(picture);
        Engine fresh;
        fresh.MakeCurrent();
        fresh.RegisterScene("s", [&](Engine& e) {
            MakeCamera(e, {0, 0, -40}, Of(kSky));
            MakeMesh(e, "quad", {0, 0, 0}, Color::White())->sharedMaterial()->mainTexture = &picture;
        });
        fresh.LoadSceneNow("s");
        fresh.Tick(0.02);
        const auto centre = [&] {
            renderer->RenderFrame(fresh, kShotWidth, kShotHeight);
            Texture2D shot(1, 1);
            renderer->ReadScreen(kShotWidth, kShotHeight, shot);
            return At(shot, 0.5f, 0.5f);
        };
        const Color32 mean{128, 0, 128, 255};
        EXPECT_TRUE(Near(centre(), mean)) << "mean of the stripes";
        picture.Fill(Color(0, 1, 0, 1));
        picture.Apply();
        EXPECT_TRUE(Near(centre(), kGreen)) << "changed in place";
        picture.mipmaps = false;
        stripes(picture);
        centre();
        picture.mipmaps = true;
        picture.Apply();
        EXPECT_TRUE(Near(centre(), mean)) << "smaller copies made later";
        engine.MakeCurrent();
    }
}

TEST_F(SceneDraw, TheScreenReadInBandsFromTheTopIsTheScreenReadWhole) {
    // Bands of 48 rows over 160: three whole and a short one at the bottom, each bottom row
    // first as GL gives them; a band that says stop ends the read.
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -40}, Of(kSky));
        MakeMesh(e, "quad", {-3, 6, 0}, Color::Red());
        MakeMesh(e, "quad", {4, -7, 0}, Color::Green());
    });
    const Texture2D whole = Shot();
    int red = 0, green = 0;
    for (const Color32& p : whole.pixels()) {
        red += Near(p, kRed) ? 1 : 0;
        green += Near(p, kGreen) ? 1 : 0;
    }
    ASSERT_TRUE(red > 0 && green > 0) << "rows that differ, so that a band out of place shows";
    std::vector<Color32> stacked;  // top band first, each band's rows bottom first
    std::vector<int> counts;
    EXPECT_TRUE(renderer->ReadScreenRows(kShotWidth, kShotHeight, 48, [&](const Color32* rows, int count) {
        counts.push_back(count);
        stacked.insert(stacked.end(), rows, rows + static_cast<std::ptrdiff_t>(count) * kShotWidth);
        return true;
    }));
    EXPECT_EQ(counts, (std::vector<int>{48, 48, 48, 16}));
    ASSERT_EQ(stacked.size(), whole.pixels().size());
    int top = kShotHeight;
    std::size_t at = 0;
    for (int count : counts) {
        top -= count;
        for (int r = 0; r < count; ++r)
            for (int x = 0; x < kShotWidth; ++x, ++at)
                ASSERT_EQ(stacked[at], whole.GetPixel32(x, top + r)) << "row " << top + r << ", column " << x;
    }
    int calls = 0;
    EXPECT_FALSE(renderer->ReadScreenRows(kShotWidth, kShotHeight, 48, [&](const Color32*, int) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST_F(SceneDraw, ADestroyedTextureTakesItsGlCopyWithIt) {
    // A whole-screen snapshot is large: its GL copy must not wait for the idle sweep.
    auto target = std::make_unique<RenderTexture>(32, 16);
    auto picture = std::make_unique<Texture2D>(4, 4);
    picture->Fill(Color::White());
    picture->Apply();
    Camera* offscreen = nullptr;
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Of(kSky));
        offscreen = MakeCamera(e, {10, 0, -3}, {1, 1, 0, 1});
        offscreen->gameObject()->tag = "Untagged";
        offscreen->targetTexture = target.get();
    });
    Shot();
    gl::GpuTextures& gpu = renderer->textures();
    const gl::GpuTextures::Target* made = gpu.FindTarget(*target);
    ASSERT_NE(made, nullptr);
    const GLuint color = made->color, framebuffer = made->framebuffer;
    const GLuint uploaded = gpu.Get(picture.get());
    ASSERT_TRUE(glIsTexture(color) && glIsFramebuffer(framebuffer) && glIsTexture(uploaded));
    picture.reset();
    EXPECT_FALSE(glIsTexture(uploaded));
    offscreen->targetTexture = nullptr;
    target.reset();
    EXPECT_FALSE(glIsTexture(color));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    Shot();  // and drawing on does not touch the freed entries
}

TEST_F(SceneDraw, BatchedGeometryDrawsWhereItsComponentsAre) {
    Texture2D white(4, 4);
    white.Fill(Color::White());
    white.Apply();
    Sprite sprite(&white);
    sprite.pixelsPerUnit = 4.f;  // one world unit
    ParticleSystem* sparks = nullptr;
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Of(kSky));
        GameObject* s = e.CreateObject("Sprite");
        s->transform()->SetLocalPosition({-0.9f, 1.5f, 0});
        auto* sr = s->AddComponent<SpriteRenderer>();
        sr->sprite = &sprite;
        sr->color = Of(kGreen);
        GameObject* l = e.CreateObject("Line");
        auto* line = l->AddComponent<LineRenderer>();
        line->positions = {{-3, -1.5f, 0}, {3, -1.5f, 0}};
        line->SetWidth(0.3f);
        line->SetColor(Of(kBlue));
        GameObject* t = e.CreateObject("Text");
        t->transform()->SetLocalPosition({0.9f, 1.5f, 0});
        auto* text = t->AddComponent<TextMesh>();
        text->text = "";  // nothing to draw: no range
        GameObject* p = e.CreateObject("Sparks");
        p->transform()->SetLocalPosition({0, -2.4f, 0});
        sparks = p->AddComponent<ParticleSystem>();
        sparks->startSpeed = 0.f;
        sparks->startSize = 1.f;
        sparks->startColor = Of(kRed);
        sparks->emission.rateOverTime = 0.f;
    });
    sparks->Emit(5);
    const Texture2D shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.5f - 0.9f / 3.2f, 0.5f + 1.5f / 5.77f), kGreen)) << "sprite";
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f - 1.5f / 5.77f), kBlue)) << "line";
    // The particles pile up in one spot at speed 0: the dot's centre is opaque.
    EXPECT_GT(At(shot, 0.5f, 0.5f - 2.4f / 5.77f).r, 200) << "particles";
    EXPECT_TRUE(Near(At(shot, 0.5f + 0.9f / 3.2f, 0.5f + 1.5f / 5.77f), kSky)) << "empty text";
    EXPECT_EQ(renderer->stats().batchDraws, 3);
}

TEST_F(SceneDraw, WorldTextShowsItsGlyphs) {
    TextMesh* text = nullptr;
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Color::Black());
        text = e.CreateObject("Label")->AddComponent<TextMesh>();
        text->text = "III";
        text->fontSize = 40;
        text->characterSize = 0.05f;  // 2 units tall
    });
    const Texture2D shot = Shot();
    int lit = 0;
    for (const Color32& p : shot.pixels()) lit += p.r > 128;
    EXPECT_GT(lit, 40);
    // Anchored in the middle: the strokes straddle the centre row.
    int centreRow = 0;
    for (int x = 0; x < shot.width(); ++x) centreRow += shot.GetPixel32(x, shot.height() / 2).r > 128;
    EXPECT_GE(centreRow, 3);
}

}  // namespace
}  // namespace krimble::test
