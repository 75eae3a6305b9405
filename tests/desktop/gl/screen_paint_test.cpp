// The 2D layer: UI widgets where the layout puts them (y up), fills, nine slices, button states,
// drop shadows, text placement and best fit, and the overlay pass (y down, stacked by order).

#include "gl_fixture.h"

#include "platform/input/input_module.h"
#include "platform/render/overlay.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drop_shadow.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_component.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace krimble::test {

/// Paints what the test puts in `paint` during OnGUI.
class OverlayProbe : public Component {
    KRIMBLE_COMPONENT(OverlayProbe)
public:
    std::function<void()> paint;
    void OnGUI() override {
        if (paint) paint();
    }
};
KRIMBLE_TEST_COMPONENT(OverlayProbe);

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

class ScreenPaint : public GlScene {
protected:
    /// A black screen with one canvas.
    GameObject* Canvas(Engine& e) {
        MakeCamera(e, {0, 0, -5}, Color::Black());
        GameObject* c = e.CreateObject("Canvas");
        c->AddComponent<krimble::Canvas>();
        return c;
    }
    /// A widget stretched between two anchors of its parent.
    template <class W>
    static W* Widget(Engine& e, GameObject* parent, const Vector2& anchorMin, const Vector2& anchorMax) {
        GameObject* o = e.CreateObject("Widget", parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = {0, 0};
        return o->AddComponent<W>();
    }
    // Centroid of the bright pixels, in fractions of the screen.
    static Vector2 BrightCentroid(const Texture2D& t) {
        Vector2 sum{0, 0};
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.GetPixel32(x, y).g > 128) {
                    sum += Vector2(static_cast<float>(x) / static_cast<float>(t.width()),
                                   static_cast<float>(y) / static_cast<float>(t.height()));
                    ++n;
                }
        return n ? sum / static_cast<float>(n) : Vector2(-1, -1);
    }
};

TEST_F(ScreenPaint, ImagesCoverTheirRectanglesWithTheOriginAtTheBottomLeft) {
    Build([&](Engine& e) {
        GameObject* c = Canvas(e);
        Widget<Image>(e, c, {0, 0}, {0.5f, 0.25f})->color = Color::Red();
    });
    const Texture2D shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.1f, 0.05f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.45f, 0.2f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.6f, 0.1f), kBlack));
    EXPECT_TRUE(Near(At(shot, 0.1f, 0.9f), kBlack));
}

TEST_F(ScreenPaint, FilledImagesShowOnlyTheirFill) {
    Image* bar = nullptr;
    Build([&](Engine& e) {
        bar = Widget<Image>(e, Canvas(e), {0, 0}, {1, 1});
        bar->color = Color::Green();
        bar->type = ImageType::FILLED;
    });
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vector2 filled, empty;  // a point inside the fill, one outside
    } cases[] = {
        {FillMethod::HORIZONTAL, 1, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {FillMethod::VERTICAL, 0, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {FillMethod::RADIAL_360, 0, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},  // clockwise from the bottom
    };
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = c.amount;
        const Texture2D shot = Shot();
        EXPECT_EQ(At(shot, c.filled.x, c.filled.y).g, 255) << static_cast<int>(c.method);
        EXPECT_EQ(At(shot, c.empty.x, c.empty.y).g, 0) << static_cast<int>(c.method);
    }
}

TEST_F(ScreenPaint, ButtonsShadeTheirImageWhilePressedAndFadeWhenNotInteractable) {
    Image* face = nullptr;
    Build([&](Engine& e) {
        face = Widget<Image>(e, Canvas(e), {0, 0}, {1, 1});
        face->gameObject()->AddComponent<Button>();
    });
    EXPECT_EQ(At(Shot(), 0.5f, 0.5f).r, 255);
    engine.Module<InputModule>().PointerDown(45, 80);
    EXPECT_NEAR(At(Shot(), 0.5f, 0.5f).r, 199, 2);
    engine.Module<InputModule>().PointerUp(45, 80);
    Shot();
    face->gameObject()->GetComponent<Button>()->interactable = false;
    EXPECT_NEAR(At(Shot(), 0.5f, 0.5f).r, 128, 2);
}

// A 30 x 30 picture in nine solid blocks of 10: blue corners, green edges, a red middle.
Texture2D NineBlocks() {
    Texture2D t(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            t.SetPixel(x, y, edgeX && edgeY ? Color(0, 0, 1, 1) : edgeX || edgeY ? Color::Green() : Color::Red());
        }
    t.Apply();
    return t;
}

TEST_F(ScreenPaint, SlicedImagesKeepTheirCornersAndStretchTheRest) {
    Texture2D blocks = NineBlocks();
    Sprite sprite(&blocks);
    sprite.border = {10, 10, 10, 10};
    Image* image = nullptr;
    Build([&](Engine& e) {
        image = Widget<Image>(e, Canvas(e), {0, 0}, {1, 1});
        image->sprite = &sprite;
        image->type = ImageType::SLICED;
        // 10 sprite pixels of border are 120 canvas units: 10 pixels of this 90-pixel screen.
        image->pixelsPerUnitMultiplier = 1.f / 12.f;
    });
    Texture2D shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.05f, 0.03f), {0, 0, 255, 255})) << "a corner keeps its 10 pixels";
    EXPECT_TRUE(Near(At(shot, 0.95f, 0.97f), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.03f), {0, 255, 0, 255})) << "the bottom edge stretches across";
    EXPECT_TRUE(Near(At(shot, 0.05f, 0.5f), {0, 255, 0, 255})) << "the left edge stretches up";
    EXPECT_TRUE(Near(At(shot, 0.3f, 0.3f), {255, 0, 0, 255})) << "the middle fills the rest";

    image->fillCenter = false;
    EXPECT_TRUE(Near(At(Shot(), 0.5f, 0.5f), kBlack)) << "a frame without its middle";

    // A horizontal fill draws the sliced picture over its share: its right end is a corner again.
    image->fillCenter = true;
    image->type = ImageType::FILLED;
    image->fillMethod = FillMethod::HORIZONTAL;
    image->fillAmount = 0.5f;
    shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.45f, 0.03f), {0, 0, 255, 255})) << "the fill's end is rounded";
    EXPECT_TRUE(Near(At(shot, 0.25f, 0.5f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.75f, 0.5f), kBlack));
}

TEST_F(ScreenPaint, APressedSpriteSwapsInAndSinksTheButtonsChildren) {
    Texture2D pink(1, 1);
    pink.SetPixel(0, 0, Color(1, 0, 0.5f, 1));
    pink.Apply();
    Sprite down(&pink);
    Image* face = nullptr;
    krimble::Text* label = nullptr;
    Build([&](Engine& e) {
        face = Widget<Image>(e, Canvas(e), {0, 0}, {1, 1});
        face->color = Color(1, 0, 1, 1);  // no green: the label alone is bright
        auto* button = face->gameObject()->AddComponent<Button>();
        button->pressedSprite = &down;
        button->pressedOffset = {0, -480};  // a quarter of the screen's height
        label = Widget<krimble::Text>(e, face->gameObject(), {0, 0.5f}, {1, 1});
        label->text = "HH";
        label->fontSize = 240;
        label->alignment = TextAnchor::MIDDLE_CENTER;
        label->color = Color::Green();
        label->raycastTarget = false;
    });
    const float up = BrightCentroid(Shot()).y;
    engine.Module<InputModule>().PointerDown(45, 40);
    const Texture2D held = Shot();
    EXPECT_EQ(At(held, 0.1f, 0.1f).r, 255) << "the pressed sprite swaps in, not shaded";
    EXPECT_NEAR(At(held, 0.1f, 0.1f).b, 128, 2);
    const float down_ = BrightCentroid(held).y;
    EXPECT_NEAR(up - down_, 0.25f, 0.03f) << "the label sinks by the offset";
    engine.Module<InputModule>().PointerUp(45, 40);
    EXPECT_NEAR(BrightCentroid(Shot()).y, up, 0.01f);
}

TEST_F(ScreenPaint, ADropShadowDrawsUnderAndAroundWhatCastsIt) {
    Image* card = nullptr;
    Build([&](Engine& e) {
        card = Widget<Image>(e, Canvas(e), {0.25f, 0.25f}, {0.75f, 0.75f});
        card->color = Color::Green();
        auto* shadow = card->gameObject()->AddComponent<DropShadow>();
        shadow->color = Color::Red();
        shadow->spread = 60;   // 5 pixels
        shadow->offset = {0, -120};
    });
    const Texture2D shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.5f), {0, 255, 0, 255})) << "the card stays on top";
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.2f), {255, 0, 0, 255})) << "below the card, moved down and grown";
    EXPECT_TRUE(Near(At(shot, 0.5f, 0.85f), kBlack)) << "not above it";
}

TEST_F(ScreenPaint, AnOutlineRingsTheLettersInItsColour) {
    krimble::Text* label = nullptr;
    Build([&](Engine& e) {
        label = Widget<krimble::Text>(e, Canvas(e), {0, 0}, {1, 1});
        label->text = "I";
        label->fontSize = 480;
        label->alignment = TextAnchor::MIDDLE_CENTER;
        label->color = Color::Green();
    });
    const auto count = [](const Texture2D& t, bool red) {
        int n = 0;
        for (const Color32& p : t.pixels()) n += red ? (p.r > 200 && p.g < 60) : (p.g > 200 && p.r < 60);
        return n;
    };
    const Texture2D plain = Shot();
    auto* ring = label->gameObject()->AddComponent<Outline>();
    ring->color = Color::Red();
    ring->width = 36;  // 3 pixels
    const Texture2D ringed = Shot();
    EXPECT_EQ(count(plain, true), 0);
    EXPECT_GT(count(ringed, true), 40) << "a ring round the letter";
    EXPECT_NEAR(count(ringed, false), count(plain, false), count(plain, false) / 10) << "the letter stays on top";
}

TEST_F(ScreenPaint, BestFitShrinksTextUntilItFitsItsBox) {
    krimble::Text* label = nullptr;
    Build([&](Engine& e) {
        label = Widget<krimble::Text>(e, Canvas(e), {0.25f, 0.4f}, {0.75f, 0.6f});
        label->text = "HHHH HHHH HHHH";
        label->fontSize = 240;
        label->alignment = TextAnchor::MIDDLE_CENTER;
        label->color = Color::Green();
    });
    // Bright pixels outside the box: the box spans x 0.25..0.75, y 0.4..0.6.
    const auto spill = [](const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width());
                const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height());
                const bool inside = fx > 0.23f && fx < 0.77f && fy > 0.38f && fy < 0.62f;
                if (!inside && t.GetPixel32(x, y).g > 128) ++n;
            }
        return n;
    };
    EXPECT_GT(spill(Shot()), 20) << "at 20 pixels the words run out of the box";
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 12;
    const Texture2D fitted = Shot();
    EXPECT_EQ(spill(fitted), 0);
    EXPECT_GE(BrightCentroid(fitted).x, 0.f) << "still drawn";
}

TEST_F(ScreenPaint, TextSitsWhereItsAlignmentPutsIt) {
    krimble::Text* label = nullptr;
    Build([&](Engine& e) {
        label = Widget<krimble::Text>(e, Canvas(e), {0, 0}, {1, 1});
        label->text = "HH";
        label->fontSize = 240;  // 20 pixels on this 90-pixel-wide screen
        label->color = Color::Green();
    });
    struct Case {
        TextAnchor alignment;
        bool left, bottom;
    } cases[] = {
        {TextAnchor::UPPER_LEFT, true, false},
        {TextAnchor::LOWER_RIGHT, false, true},
        {TextAnchor::LOWER_LEFT, true, true},
    };
    for (const Case& c : cases) {
        label->alignment = c.alignment;
        const Vector2 at = BrightCentroid(Shot());
        ASSERT_GE(at.x, 0.f) << "no text drawn";
        EXPECT_EQ(at.x < 0.5f, c.left) << static_cast<int>(c.alignment);
        EXPECT_EQ(at.y < 0.5f, c.bottom) << static_cast<int>(c.alignment);
        EXPECT_TRUE(at.y < 0.2f || at.y > 0.8f) << "pushed to an edge";
    }
}

TEST_F(ScreenPaint, OverlayCountsFromTheTopAndStacksByOrder) {
    Texture2D split(1, 2);  // bottom row black, top row white
    split.SetPixel(0, 0, Color::Black());
    split.SetPixel(0, 1, Color::White());
    split.Apply();
    OverlayProbe* probe = nullptr;
    Build([&](Engine& e) {
        MakeCamera(e, {0, 0, -5}, Color::Black());
        probe = e.CreateObject("Probe")->AddComponent<OverlayProbe>();
    });
    probe->paint = [] {
        Overlay::DrawTexture({0, 0, 45, 80}, nullptr, Color::Red(), 1);  // top-left quarter
        Overlay::DrawTexture({0, 0, 90, 160}, nullptr, Color::Green(), 0);
    };
    Texture2D shot = Shot();
    EXPECT_TRUE(Near(At(shot, 0.2f, 0.8f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(shot, 0.8f, 0.2f), {0, 255, 0, 255}));

    probe->paint = [&] { Overlay::DrawTexture({0, 0, 90, 160}, &split, Color::White(), 0); };
    shot = Shot();
    EXPECT_GT(At(shot, 0.5f, 0.95f).r, 200) << "the texture's top row at the top of the screen";
    EXPECT_LT(At(shot, 0.5f, 0.05f).r, 55);
}

TEST(OverlayRecord, AFrameKeepsItsOwnDrawsBottomFirst) {
    Engine engine;
    OverlayProbe* probe = nullptr;
    engine.RegisterScene("s", [&](Engine& e) { probe = e.CreateObject("Probe")->AddComponent<OverlayProbe>(); });
    engine.LoadSceneNow("s");
    probe->paint = [] {
        Overlay::DrawTexture({1, 0, 0, 0}, nullptr, Color::White(), 5);
        Overlay::DrawTexture({2, 0, 0, 0}, nullptr, Color::White(), -1);
        Overlay::DrawTexture({3, 0, 0, 0}, nullptr, Color::White(), 5);
    };
    engine.Tick(0.02);
    std::vector<float> xs;
    for (const OverlayDraw& d : Overlay::Draws()) xs.push_back(d.rect.x);
    EXPECT_EQ(xs, (std::vector<float>{2, 1, 3}));  // by order, then in call order
    probe->paint = nullptr;
    engine.Tick(0.02);
    EXPECT_TRUE(Overlay::Draws().empty()) << "a frame that paints nothing shows nothing";
}

TEST(PictureLevels, OnlyLevelsThatHalveExactlyAndStayPastTheDrawnSizeAreLeftOut) {
    struct Case {
        int width, height;
        float texelsPerPixel;
        int skipped;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : std::initializer_list<Case>{
             {256, 256, 1.f, 0},      // at its own size
             {256, 256, 2.f, 0},      // at half: a software GL's rounding may still read level 0
             {256, 256, 3.1f, 1},     // past one level and a half
             {256, 256, 20.f, 3},     // 2^4.3: four levels less the room for rounding
             {256, 256, 1e6f, 7},     // two levels are always kept (2 x 2 and 1 x 1)
             {72, 72, 1e6f, 3},       // 72 halves exactly three times (9 x 9)
             {256, 96, 1e6f, 5},      // the shorter side decides (8 x 3)
             {63, 64, 1e6f, 0},       // an odd side never halves exactly
             {256, 256, 0.f, 0},      // degenerate scales leave everything in
             {256, 256, -4.f, 0},
             {256, 256, inf, 0},
             {256, 256, std::numeric_limits<float>::quiet_NaN(), 0},
             {0, 256, 1e6f, 0},
         }) {
        EXPECT_EQ(gl::GpuTextures::LevelsDrawnSmall(c.width, c.height, c.texelsPerPixel), c.skipped)
            << c.width << " x " << c.height << " at " << c.texelsPerPixel << " texels a pixel";
    }
}

TEST_F(ScreenPaint, APictureDrawnSmallLeavesOutItsLargestLevelsAndLooksTheSame) {
    // A picture read from a file, of texels that all differ from their neighbours (so every
    // level differs from the next), drawn at a quarter of its size, smaller, turned, then at its
    // own size: with the framebuffer's size known the GL copy leaves out the levels not drawn,
    // and each frame must be the frame drawn from every level; growing to its own size takes
    // the copy again from the file's bytes (its pixels were let go after the first upload).
    Texture2D source(128, 64);
    std::uint32_t seed = 12345;
    for (Color32& p : source.pixels()) {
        seed = seed * 1664525u + 1013904223u;
        p = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16), static_cast<std::uint8_t>(seed >> 8), 255};
    }
    const std::string path = ::testing::TempDir() + "picture_levels.png";
    ASSERT_TRUE(source.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::unique_ptr<Texture2D> picture = Texture2D::Decode(bytes, path);
    ASSERT_TRUE(picture);

    struct Draw {
        const char* what;
        Vector3 corners[4];
        std::size_t mostBytes;  // what the GL copies may take at most while leaving levels out
    };
    const std::size_t whole = 128 * 64 * 4 * 4 / 3;
    const Draw draws[] = {
        {"a quarter of its size", {{4, 4, 0}, {4, 20, 0}, {36, 20, 0}, {36, 4, 0}}, whole / 4},
        {"eight pixels wide", {{40, 40, 0}, {40, 44, 0}, {48, 44, 0}, {48, 40, 0}}, whole / 16},
        {"turned", {{50, 60, 0}, {40, 80, 0}, {56, 88, 0}, {66, 68, 0}}, whole / 4},
        {"at its own size", {{0, 80, 0}, {0, 144, 0}, {128, 144, 0}, {128, 80, 0}}, whole},
    };
    const Vector2 outline[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const auto frame = [&](const Draw& d, bool framebufferKnown) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kShotWidth, kShotHeight);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (framebufferKnown) painter->Begin(kShotWidth, kShotHeight, 0.02f, kShotWidth, kShotHeight);
        else painter->Begin(kShotWidth, kShotHeight, 0.02f);
        painter->Polygon(d.corners, outline, 4, picture.get(), {0, 0, 1, 1}, Color::White());
        painter->End(kShotWidth, kShotHeight);
        Texture2D shot(1, 1);
        renderer->ReadScreen(kShotWidth, kShotHeight, shot);
        return shot;
    };
    gl::GpuTextures& textures = renderer->textures();
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.what);
        textures.Forget(picture.get());
        const Texture2D expected = frame(d, false);
        textures.Forget(picture.get());
        const Texture2D drawn = frame(d, true);
        EXPECT_TRUE(drawn.pixels() == expected.pixels()) << "the same frame as from every level";
        EXPECT_LE(textures.bytes().textures, d.mostBytes + 64);
    }
    // One copy kept across draws: small first, then larger levels as they are drawn.
    textures.Forget(picture.get());
    for (const Draw& d : draws) {
        SCOPED_TRACE(std::string(d.what) + ", the copy kept from the draw before");
        const Texture2D drawn = frame(d, true);
        textures.Forget(picture.get());
        EXPECT_TRUE(drawn.pixels() == frame(d, false).pixels());
        textures.Forget(picture.get());
        frame(d, true);
        EXPECT_FALSE(picture->unpacked()) << "the pixels go again once uploaded";
    }
}

}  // namespace
}  // namespace krimble::test
