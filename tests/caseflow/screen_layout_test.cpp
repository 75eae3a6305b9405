// Every screen of the office scene laid out on portrait phones: each control stays inside the
// safe area (clear of the status bar and notch at the top and the gesture bar at the bottom), on
// its card where it has one, and off every other control of its screen, on the reference screen
// and on a taller phone. The interrogation's own controls have their test in office_hud_test.cpp.

#include "platform/core/core.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

#include "support/office_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

// Canvas units kept free at the top and the bottom of the screen (tools/ui_kit.py says the same).
constexpr float kSafeTop = 90.f;
// Both margins are scaled to pixels in the test before they are compared with screen rectangles.
constexpr float kSafeBottom = 60.f;

// One row of the layout table. A screen may have several rows, so that it can be checked once as
// whole boxes and once by what lies inside them: the problem dialog is a single control over the
// menu, and then the card for its own heading, fee and button. The name hides krimble::Screen
// within this namespace, which is why the fixture writes that one out in full.
struct Screen {
    const char* name;
    // A child shows only while its parents are active too, so a hidden child needs its hidden
    // parent listed as well, as with FreeCoins after Main.
    std::vector<const char*> shown;     // objects switched on for it, parents first
    const char* card;                   // the card its controls sit on, or null
    // A control lying on another counts as an overlap, so a button and the things on it go in
    // separate rows: "win" lists X5 and Collect, and the row after it their labels, icons and
    // amounts.
    std::vector<const char*> controls;  // each inside the safe area (and the card), none over another
};

const std::vector<Screen>& Screens() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The paths are string literals and need no owner.
    static const std::vector<Screen> screens = {
        {"menu with free coins",
         {"/CaseCanvas/Main", "/CaseCanvas/Main/FreeCoins"},
         nullptr,
         {"/CaseCanvas/Coins", "/CaseCanvas/Main/Level", "/CaseCanvas/Main/Settings", "/CaseCanvas/Main/Title",
          "/CaseCanvas/Main/Subtitle", "/CaseCanvas/Main/NextCustomer", "/CaseCanvas/Main/Shop", "/CaseCanvas/Main/FreeCoins"}},
        // The menu's buttons stay free while a customer's problem is open: the shop is open to the
        // player meanwhile.
        {"problem dialog over the menu",
         {"/CaseCanvas/Main", "/ShopCanvas/ProblemDialog"},
         nullptr,
         {"/CaseCanvas/Coins", "/CaseCanvas/Main/Level", "/CaseCanvas/Main/Settings", "/CaseCanvas/Main/Title",
          "/CaseCanvas/Main/Subtitle", "/CaseCanvas/Main/NextCustomer", "/CaseCanvas/Main/Shop", "/ShopCanvas/ProblemDialog"}},
        {"problem dialog",
         {"/ShopCanvas/ProblemDialog"},
         "/ShopCanvas/ProblemDialog",
         {"/ShopCanvas/ProblemDialog/Heading", "/ShopCanvas/ProblemDialog/Problem", "/ShopCanvas/ProblemDialog/FeeCaption",
          "/ShopCanvas/ProblemDialog/FeeCoin", "/ShopCanvas/ProblemDialog/Fee", "/ShopCanvas/ProblemDialog/Accept"}},
        {"first case",
         {"/CaseCanvas/FirstPanel"},
         "/CaseCanvas/FirstPanel/Card",
         {"/CaseCanvas/FirstPanel/Heading", "/CaseCanvas/FirstPanel/Problem", "/CaseCanvas/FirstPanel/Start"}},
        {"win",
         {"/CaseCanvas/Win"},
         "/CaseCanvas/Win/Card",
         {"/CaseCanvas/Win/Title", "/CaseCanvas/Win/FeeCaption", "/CaseCanvas/Win/Fee/Coin", "/CaseCanvas/Win/Fee", "/CaseCanvas/Win/X5",
          "/CaseCanvas/Win/Collect"}},
        {"win buttons' insides",
         {"/CaseCanvas/Win"},
         nullptr,
         {"/CaseCanvas/Win/X5/Label", "/CaseCanvas/Win/X5/Icon", "/CaseCanvas/Win/X5/Coin", "/CaseCanvas/Win/X5/Amount",
          "/CaseCanvas/Win/Collect/Label", "/CaseCanvas/Win/Collect/Coin", "/CaseCanvas/Win/Collect/Amount"}},
        {"fail",
         {"/CaseCanvas/Fail"},
         "/CaseCanvas/Fail/Card",
         {"/CaseCanvas/Fail/Title", "/CaseCanvas/Fail/Subtitle", "/CaseCanvas/Fail/SkipCase", "/CaseCanvas/Fail/Continue"}},
        {"prize tool",
         {"/CaseCanvas/PrizeItem"},
         "/CaseCanvas/PrizeItem/Card",
         {"/CaseCanvas/PrizeItem/Card/Title", "/CaseCanvas/PrizeItem/Card/Picture", "/CaseCanvas/PrizeItem/Card/Tool",
          "/CaseCanvas/PrizeItem/Card/Get", "/CaseCanvas/PrizeItem/Card/NoThanks"}},
        {"special mission",
         {"/CaseCanvas/OzelGorevPanel"},
         "/CaseCanvas/OzelGorevPanel/Card",
         {"/CaseCanvas/OzelGorevPanel/Card/Title", "/CaseCanvas/OzelGorevPanel/Card/Sheep",
          "/CaseCanvas/OzelGorevPanel/Card/Task", "/CaseCanvas/OzelGorevPanel/Card/FeeCaption",
          "/CaseCanvas/OzelGorevPanel/Card/FeeCoin", "/CaseCanvas/OzelGorevPanel/Card/Fee", "/CaseCanvas/OzelGorevPanel/Card/Accept",
          "/CaseCanvas/OzelGorevPanel/Card/Decline"}},
        {"shop",
         {"/ShopCanvas/UpgradePanel"},
         nullptr,
         {"/CaseCanvas/Coins", "/ShopCanvas/UpgradePanel/Back", "/ShopCanvas/UpgradePanel/Title",
          "/ShopCanvas/UpgradePanel/FurnitureRow", "/ShopCanvas/UpgradePanel/DecorRow", "/ShopCanvas/UpgradePanel/TablesRow"}},
        {"a shop row",
         {"/ShopCanvas/UpgradePanel", "/ShopCanvas/UpgradePanel/DecorRow/Ad"},
         "/ShopCanvas/UpgradePanel/DecorRow",
         {"/ShopCanvas/UpgradePanel/DecorRow/Swatch", "/ShopCanvas/UpgradePanel/DecorRow/Name",
          "/ShopCanvas/UpgradePanel/DecorRow/Line", "/ShopCanvas/UpgradePanel/DecorRow/Level",
          "/ShopCanvas/UpgradePanel/DecorRow/Ad",
          "/ShopCanvas/UpgradePanel/DecorRow/CoinIcon", "/ShopCanvas/UpgradePanel/DecorRow/Price"}},
        {"interrogation's top",
         {"/CaseCanvas/Game", "/SettingsCanvas/PauseButton"},
         nullptr,
         {"/CaseCanvas/Coins", "/CaseCanvas/Game/Level", "/SettingsCanvas/PauseButton", "/CaseCanvas/Game/HintBar/HintCounter",
          "/CaseCanvas/Game/LaughMeter", "/CaseCanvas/Game/RestraintMeter"}},
        {"interrogation's bottom",
         {"/CaseCanvas/Game", "/CaseCanvas/Game/ToolBar", "/CaseCanvas/Game/IdleHint"},
         nullptr,
         {"/CaseCanvas/Game/ToolBar", "/CaseCanvas/Game/IdleHint"}},
        {"hints panel",
         {"/CaseCanvas/Game", "/CaseCanvas/Game/TipsPanel"},
         "/CaseCanvas/Game/TipsPanel",
         {"/CaseCanvas/Game/TipsPanel/Heading", "/CaseCanvas/Game/TipsPanel/List", "/CaseCanvas/Game/TipsPanel/Close"}},
        // The hints panel opens over the interrogation: the meters above it and the tool bar below
        // stay in sight.
        {"hints panel over the interrogation",
         {"/CaseCanvas/Game", "/CaseCanvas/Game/ToolBar", "/CaseCanvas/Game/TipsPanel"},
         nullptr,
         {"/CaseCanvas/Game/LaughMeter", "/CaseCanvas/Game/RestraintMeter", "/CaseCanvas/Game/TipsPanel",
          "/CaseCanvas/Game/ToolBar"}},
        {"tutorial",
         {"/CaseCanvas/Game", "/TutorialCanvas/TutorialPanel", "/TutorialCanvas/TutorialPanel/PauseMessage"},
         nullptr,
         {"/CaseCanvas/Game/LaughMeter", "/CaseCanvas/Game/RestraintMeter", "/TutorialCanvas/TutorialPanel/WatchHint",
          "/TutorialCanvas/TutorialPanel/MeterHint", "/CaseCanvas/Game/ToolBar"}},
        {"tutorial's pause",
         {"/CaseCanvas/Game", "/TutorialCanvas/TutorialPanel", "/TutorialCanvas/TutorialPanel/PauseMessage"},
         nullptr,
         {"/CaseCanvas/Game/RestraintMeter", "/TutorialCanvas/TutorialPanel/PauseMessage",
          "/TutorialCanvas/TutorialPanel/MeterHint"}},
        {"answers",
         {"/PuzzleCanvas/Icons", "/CaseCanvas/Password"},
         "/PuzzleCanvas/Icons",
         {"/PuzzleCanvas/Icons/Prompt", "/PuzzleCanvas/Icons/Grid/Answer0", "/PuzzleCanvas/Icons/Grid/Answer1",
          "/PuzzleCanvas/Icons/Grid/Answer2", "/PuzzleCanvas/Icons/Grid/Answer3"}},
        {"hints over the answers",
         {"/PuzzleCanvas/Icons", "/CaseCanvas/Password"},
         nullptr,
         {"/CaseCanvas/Coins", "/CaseCanvas/Password/Slots/Slot0", "/CaseCanvas/Password/Slots/Slot1",
          "/CaseCanvas/Password/Slots/Slot2", "/PuzzleCanvas/Icons"}},
    };
    return screens;
}

bool Crosses(const UIRectangle& a, const UIRectangle& b) {
    // Two boxes cross when their ranges overlap on both axes. The comparisons are strict, so boxes
    // that merely touch pass: one ending at x = 200 and one starting at 200 do not cross.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool LiesIn(const UIRectangle& a, const UIRectangle& in) {
    // Edges may coincide, so a control as wide as the screen still lies in it. With the inner area
    // ending at y = 1830, a box at 1750 with height 80 fits, and one with height 81 does not.
    return a.x >= in.x && a.y >= in.y && a.x + a.width <= in.x + in.width && a.y + a.height <= in.y + in.height;
}

// The parameter is the phone's screen size in pixels, width in x and height in y.
class ScreenLayout : public ::testing::TestWithParam<Vector2> {
protected:
    void SetUp() override {
        // The size is set before the scene is loaded, so that the scene comes up on the phone
        // under test.
        krimble::Screen::SetSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        ASSERT_TRUE(LoadOfficeScene(engine));
    }
    void TearDown() override {
        // The screen size belongs to the process and not to this fixture. Without this line the
        // run at 2340 would leave its height to later tests, which may count on the 1920
        // reference.
        krimble::Screen::SetSize(1080, 1920);
        Process::Relaunch();
    }

    // Records a missing path as a failure and still returns null, so callers check the result and
    // the remaining controls and screens are examined in the same run.
    GameObject* Object(const char* path) {
        GameObject* o = engine.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    UIRectangle Box(const char* path) {
        GameObject* o = Object(path);
        const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        // An object that is missing or has no RectTransform gives an empty rectangle, which the
        // test's size check then reports under the names of its screen and control.
        return rt ? rt->screenRect() : UIRectangle{};
    }

    Engine engine;
};

TEST_P(ScreenLayout, EachControlHasItsOwnPlaceInsideTheSafeArea) {
    const float w = GetParam().x, h = GetParam().y;
    // The canvas is 1080 units wide: a unit is w / 1080 pixels.
    const float unit = w / 1080.f;
    // Screen y grows upwards, so the bottom margin is the offset and both margins come off the
    // height. At 1080 by 1920 a unit is 1 pixel and the area runs from y = 60 to 1830; at 1080 by
    // 2340 it runs from 60 to 2250.
    const UIRectangle safe{0, kSafeBottom * unit, w, h - (kSafeTop + kSafeBottom) * unit};
    for (const Screen& s : Screens()) {
        // Everything the screen needs, and nothing of the screens before it.
        engine.LoadSceneNow("office");
        // Lets the scene run its first frame before any panel is switched by hand. No further tick
        // follows for this row, so game code has no frame in which to change what was switched on.
        engine.Tick(0.02);
        // These two are put out for every row, and a row that needs one names it again in its
        // shown list.
        for (const char* path : {"/CaseCanvas/Main", "/CaseCanvas/FirstPanel"})
            if (GameObject* o = Object(path)) o->SetActive(false);
        for (const char* path : s.shown)
            if (GameObject* o = Object(path)) o->SetActive(true);
        // Layout is asked for directly because no frame runs after the switching; the rectangles
        // read below must reflect the objects now shown.
        UI::Layout();
        // Without a card the safe area stands in for it, and the card check below then repeats the
        // safe area check.
        const UIRectangle card = s.card ? Box(s.card) : safe;
        if (s.card) {
            EXPECT_TRUE(LiesIn(card, safe)) << s.name << ": the card leaves the safe area";
        }
        for (std::size_t i = 0; i < s.controls.size(); ++i) {
            const UIRectangle a = Box(s.controls[i]);
            // A control collapsed to nothing could lie inside the area and cross no neighbour, so
            // it would pass the other checks unnoticed.
            EXPECT_GT(a.width * a.height, 0.f) << s.name << ": " << s.controls[i] << " has no size";
            EXPECT_TRUE(LiesIn(a, safe)) << s.name << ": " << s.controls[i] << " leaves the safe area";
            EXPECT_TRUE(LiesIn(a, card)) << s.name << ": " << s.controls[i] << " leaves its card";
            // Crossing is symmetric, so starting at i + 1 tests each pair once and no control
            // against itself: eight controls give 28 pairs.
            for (std::size_t j = i + 1; j < s.controls.size(); ++j)
                EXPECT_FALSE(Crosses(a, Box(s.controls[j])))
                    << s.name << ": " << s.controls[i] << " overlaps " << s.controls[j];
        }
    }
}

// The reference screen, and a taller phone of the same width (19.5 : 9).
INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayout, ::testing::Values(Vector2(1080, 1920), Vector2(1080, 2340)),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.y)) + "high"; });

}  // namespace
}  // namespace krimble::test
