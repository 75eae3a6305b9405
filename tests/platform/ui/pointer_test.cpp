// Pointer events reach the top-most widget only, in the input phase, with enter/exit and drags.

#include "ui_fixture.h"
#include "support/test_component.h"

namespace krimble::test {
namespace {

using Lines = std::vector<std::string>;

class UpdateMark : public Component {
    KRIMBLE_COMPONENT(UpdateMark)
public:
    void Update() override { UIJournal().push_back("update"); }
};
KRIMBLE_TEST_COMPONENT(UpdateMark);

class Pointer : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        Build([&](Engine& e) {
            GameObject* low = MakeCanvas(e, "Low", -1);
            GameObject* main = MakeCanvas(e, "Main");
            back = Panel(e, "Back", main, {0, 0}, {600, 600});
            front = Panel(e, "Front", main, {200, 200}, {600, 600});  // later in the scene: on top
            // Drawn under everything by its sort order although it comes last.
            floor = Panel(e, "Floor", low, {0, 0}, {1080, 1920});
        });
        UIJournal().clear();
    }
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    GameObject* floor = nullptr;
};

TEST_F(Pointer, TopMostWidgetTakesTheEvents) {
    struct Case {
        Vector2 at;
        const char* widget;
    };
    const Case cases[] = {{{400, 400}, "Front"}, {{100, 100}, "Back"}, {{700, 700}, "Front"}, {{1000, 1000}, "Floor"}};
    for (const Case& c : cases) {
        Tap(c.at.x, c.at.y);
        const std::string w = c.widget;
        const Lines taps{w + ".down", w + ".up", w + ".click"};
        Lines got;
        for (const auto& l : UIJournal())
            if (l.find("enter") == std::string::npos && l.find("exit") == std::string::npos) got.push_back(l);
        EXPECT_EQ(got, taps) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(UI::WidgetAt(c.at)->name, w);
        UIJournal().clear();
    }
    // A canvas's sort order is a field: a change of it alone reorders the canvases.
    Canvas* low = floor->transform()->parent()->gameObject->GetComponent<Canvas>();
    low->sortingOrder = 1;
    EXPECT_EQ(UI::WidgetAt({400, 400}), floor);
    low->sortingOrder = -1;
    EXPECT_EQ(UI::WidgetAt({400, 400}), front);
}

TEST_F(Pointer, WidgetsThatTakeNoHitsLetThePointerThrough) {
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UI::WidgetAt({400, 400}), back);
    front->GetComponent<Image>()->raycastTarget = true;
    front->SetActive(false);
    EXPECT_EQ(UI::WidgetAt({400, 400}), back);
    front->SetActive(true);
    back->transform()->parent()->gameObject->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UI::WidgetAt({400, 400}), floor) << "a disabled canvas shows and takes nothing";
}

TEST_F(Pointer, EventsArriveInTheInputPhaseBeforeUpdate) {
    engine.CreateObject("Mark")->AddComponent<UpdateMark>();
    Frame();
    UIJournal().clear();
    pointer().PointerDown(400, 400);
    EXPECT_TRUE(UIJournal().empty()) << "fed events wait for the next frame";
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Front.enter", "Front.down", "update"}));
    EXPECT_TRUE(UI::IsPointerOverWidget());
}

TEST_F(Pointer, ReleaseElsewhereGoesToThePressedWidgetWithoutAClick) {
    pointer().PointerDown(700, 700);
    pointer().PointerMove(705, 705);  // within the drag threshold
    Frame();
    pointer().PointerUp(100, 100);
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Front.enter", "Front.down", "Front.exit", "Back.enter", "Front.up"}));
}

TEST_F(Pointer, DragBeginsPastTheThresholdAndCancelsTheClick) {
    pointer().PointerDown(300, 300);
    pointer().PointerMove(305, 300);
    pointer().PointerMove(320, 300);
    pointer().PointerMove(330, 300);
    Frame();
    pointer().PointerUp();
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Front.enter", "Front.down", "Front.begin-drag", "Front.drag", "Front.drag",
                                  "Front.up", "Front.end-drag"}));
}

TEST_F(Pointer, WorldTouchesAreTheWorldsOnly) {
    floor->SetActive(false);
    Tap(1000, 1500);
    EXPECT_FALSE(UI::IsPointerOverWidget());
    EXPECT_TRUE(UIJournal().empty());
    pointer().PointerDown(400, 400);
    Frame();
    EXPECT_TRUE(UI::IsPointerOverWidget());
}

TEST_F(Pointer, PanelAppearingUnderARestingPointerIsEntered) {
    front->SetActive(false);
    pointer().PointerMove(700, 700);
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Floor.enter"}));
    front->SetActive(true);
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Floor.enter", "Floor.exit", "Front.enter"}));
}

// Nothing moves the pointer: each change that brings a widget under it, or takes it away, is
// seen in the next frame's input phase, and by a hit test at once.
TEST_F(Pointer, WidgetsChangingUnderARestingPointerAreEnteredAndLeft) {
    pointer().PointerMove(100, 700);  // over Back's column, above it
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Floor.enter"}));
    RectTransform* backRect = back->GetComponent<RectTransform>();
    backRect->sizeDelta = {600, 800};  // a field alone: no transform moved
    EXPECT_EQ(UI::WidgetAt({100, 700}), back);
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Floor.enter", "Floor.exit", "Back.enter"}));
    UIJournal().clear();

    front->GetComponent<RectTransform>()->anchoredPosition = {0, 200};
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Back.exit", "Front.enter"}));
    UIJournal().clear();

    front->GetComponent<Image>()->raycastTarget = false;
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Front.exit", "Back.enter"}));
    UIJournal().clear();

    // Back's picture turned off, then Front's flag back on: neither moves anything.
    back->GetComponent<Image>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Back.exit", "Floor.enter"}));
    back->GetComponent<Image>()->SetEnabled(true);
    Frame();
    UIJournal().clear();

    back->transform()->parent()->SetLocalScale({0.1f, 0.1f, 1});  // the canvas shrinks it away
    EXPECT_EQ(UI::WidgetAt({100, 700}), back) << "the layout puts the canvas back to the screen";
    back->transform()->SetLocalScale({0.1f, 0.1f, 1});
    Frame();
    EXPECT_EQ(UIJournal(), (Lines{"Back.exit", "Floor.enter"}));
    UIJournal().clear();

    floor->SetActive(false);
    Destroy(floor);
    EXPECT_EQ(UI::WidgetAt({100, 700}), nullptr);
}

}  // namespace
}  // namespace krimble::test
