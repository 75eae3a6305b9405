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

}  // namespace
}  // namespace krimble::test
