// Canvas scaling to the screen, rectangles from anchors, and the sync with Transforms.

#include "ui_fixture.h"

namespace krimble::test {
namespace {

using Layout = UIScene;

::testing::AssertionResult Near(const Vector2& a, const Vector2& b) {
    if (glm::length(a - b) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult Near(const UIRectangle& a, const UIRectangle& b) {
    if (Near(a.min(), b.min()) && Near(a.max(), b.max())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.width << ", " << b.height << ")";
}

TEST_F(Layout, CanvasScalesReferenceRectanglesToTheScreen) {
    using M = ScreenMatchMode;
    struct Case {
        int width, height;
        M mode;
        float match;
        float scale;
        UIRectangle corner;    // anchored at the lower-left: at (100, 200), 300 × 400
        UIRectangle centered;  // 200 × 200 at the centre
        UIRectangle inset;     // stretched with 50 units off each side
    };
    const Case cases[] = {
        {1080, 1920, M::EXPAND, 0, 1.f, {100, 200, 300, 400}, {440, 860, 200, 200}, {50, 50, 980, 1820}},
        {540, 960, M::EXPAND, 0, 0.5f, {50, 100, 150, 200}, {220, 430, 100, 100}, {25, 25, 490, 910}},
        // A tall phone keeps the reference's width, a tablet its height: the canvas grows the
        // other way, so nothing laid out for the reference leaves the screen.
        {1080, 2340, M::EXPAND, 0, 1.f, {100, 200, 300, 400}, {440, 1070, 200, 200}, {50, 50, 980, 2240}},
        {1536, 2048, M::EXPAND, 0, 2048.f / 1920.f, {106.667f, 213.333f, 320, 426.667f}, {661.333f, 917.333f, 213.333f, 213.333f},
         {53.333f, 53.333f, 1429.333f, 1941.333f}},
        {1536, 2048, M::SHRINK, 0, 1536.f / 1080.f, {142.222f, 284.444f, 426.667f, 568.889f}, {625.778f, 881.778f, 284.444f, 284.444f},
         {71.111f, 71.111f, 1393.778f, 1905.778f}},
        {1536, 2048, M::MATCH_WIDTH_OR_HEIGHT, 0, 1536.f / 1080.f, {142.222f, 284.444f, 426.667f, 568.889f},
         {625.778f, 881.778f, 284.444f, 284.444f}, {71.111f, 71.111f, 1393.778f, 1905.778f}},
        {1080, 2340, M::MATCH_WIDTH_OR_HEIGHT, 1, 2340.f / 1920.f, {121.875f, 243.75f, 365.625f, 487.5f},
         {418.125f, 1048.125f, 243.75f, 243.75f}, {60.9375f, 60.9375f, 958.125f, 2218.125f}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Engine e;
        RectTransform *corner = nullptr, *centered = nullptr, *inset = nullptr;
        Canvas* canvas = nullptr;
        e.RegisterScene("s", [&](Engine& en) {
            GameObject* root = MakeCanvas(en);
            canvas = root->GetComponent<Canvas>();
            canvas->screenMatchMode = c.mode;
            canvas->matchWidthOrHeight = c.match;
            corner = Rect(en.CreateObject("Corner", root->transform()), {100, 200}, {300, 400});
            centered = en.CreateObject("Centered", root->transform())->AddComponent<RectTransform>();
            centered->sizeDelta = {200, 200};
            inset = en.CreateObject("Inset", root->transform())->AddComponent<RectTransform>();
            inset->anchorMin = {0, 0};
            inset->anchorMax = {1, 1};
            inset->sizeDelta = {-100, -100};
        });
        e.LoadSceneNow("s");
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << at;
        for (auto [rt, want] : {std::pair{corner, c.corner}, {centered, c.centered}, {inset, c.inset}})
            EXPECT_TRUE(Near(rt->screenRect(), want)) << at << " " << rt->gameObject()->name;
        // A widget's Transform world position is its pivot in screen pixels.
        EXPECT_TRUE(Near(Vector2(centered->transform()->position()), c.centered.center())) << at;
    }
}

TEST_F(Layout, WidgetsKeepToTheSafeAreaWhileBackdropsCoverTheInsets) {
    // A notch of 120 pixels at the top and a bar of 60 at the bottom of a 1080 x 2340 phone: the
    // safe area is 2160 tall, so the reference's width decides the scale (1).
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea(120, 60);
    RectTransform *corner = nullptr, *inset = nullptr, *panel = nullptr, *card = nullptr, *cardFill = nullptr,
                  *unsafe = nullptr;
    const auto stretch = [](Engine& e, const char* name, Transform* parent, const Vector2& sizeDelta) {
        auto* rt = e.CreateObject(name, parent)->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = sizeDelta;
        return rt;
    };
    Build([&](Engine& e) {
        GameObject* root = MakeCanvas(e);
        corner = Rect(e.CreateObject("Corner", root->transform()), {100, 200}, {300, 400});
        inset = stretch(e, "Inset", root->transform(), {-100, -100});
        // A panel's backdrop spans the insets; what the panel holds does not.
        panel = stretch(e, "Panel", root->transform(), {0, 0});
        card = Rect(e.CreateObject("Card", panel->transform()), {0, 0}, {200, 100});
        cardFill = stretch(e, "CardFill", card->transform(), {0, 0});
        GameObject* full = MakeCanvas(e, "Full");
        full->GetComponent<Canvas>()->ignoreSafeArea = true;
        unsafe = Rect(e.CreateObject("Unsafe", full->transform()), {0, 0}, {50, 50});
    });
    EXPECT_TRUE(Near(corner->screenRect(), {100, 260, 300, 400}));
    EXPECT_TRUE(Near(inset->screenRect(), {50, 110, 980, 2060}));
    EXPECT_TRUE(Near(panel->screenRect(), {0, 0, 1080, 2340}));
    EXPECT_TRUE(Near(card->screenRect(), {0, 60, 200, 100}));
    EXPECT_TRUE(Near(cardFill->screenRect(), {0, 60, 200, 100}));
    EXPECT_TRUE(Near(unsafe->screenRect(), {0, 0, 50, 50}));

    // A tablet's safe area decides the scale by its height.
    Screen::SetSize(1536, 2048);
    Screen::SetSafeArea(128, 64);
    UI::Layout();
    const float scale = (2048.f - 192.f) / 1920.f;
    EXPECT_TRUE(Near(inset->screenRect(), {50 * scale, 64 + 50 * scale, 1536 - 100 * scale, 1856 - 100 * scale}));

    // Insets never take more than half the screen between them.
    Screen::SetSafeArea(3000, 1000);
    EXPECT_EQ(Screen::safeTop() + Screen::safeBottom(), 1024);
    EXPECT_EQ(Screen::safeTop(), 768);
}

TEST_F(Layout, TransformAndAnchoredPositionStayInStep) {
    Screen::SetSize(540, 960);
    RectTransform* rt = nullptr;
    Build([&](Engine& e) { rt = Rect(e.CreateObject("Badge", MakeCanvas(e)->transform()), {100, 100}, {50, 50}); });
    Transform* t = rt->transform();
    EXPECT_TRUE(Near(Vector2(t->position()), {50, 50}));

    t->SetPosition({200, 300, 0});  // screen pixels, as a tween would move it
    Frame();
    EXPECT_TRUE(Near(Vector2(t->position()), {200, 300})) << "the layout keeps what the Transform was given";
    EXPECT_TRUE(Near(rt->anchoredPosition, {400, 600}));

    rt->anchoredPosition = {10, 20};
    UI::Layout();
    EXPECT_TRUE(Near(Vector2(t->position()), {5, 10}));
}

TEST_F(Layout, ChildRectanglesFollowTheirParentsSizeAndScale) {
    RectTransform *panel = nullptr, *bar = nullptr;
    Build([&](Engine& e) {
        GameObject* root = MakeCanvas(e);
        panel = Rect(e.CreateObject("Panel", root->transform()), {100, 100}, {400, 200});
        // An object without a rectangle passes the panel's on.
        GameObject* group = e.CreateObject("Group", panel->transform());
        bar = e.CreateObject("Bar", group->transform())->AddComponent<RectTransform>();
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->sizeDelta = {-20, 30};
    });
    EXPECT_TRUE(Near(bar->screenRect(), {110, 270, 380, 30}));
    panel->sizeDelta = {600, 200};
    panel->transform()->SetLocalScale({2, 2, 1});  // scales about the panel's pivot (its corner)
    UI::Layout();
    EXPECT_TRUE(Near(bar->screenRect(), {120, 440, 1160, 60}));
}

}  // namespace
}  // namespace krimble::test
