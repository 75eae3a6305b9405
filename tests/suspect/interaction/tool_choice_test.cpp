// Choosing a tool: the three tool states, the tool table, the tool bar's marks and panel.

#include "interaction_fixture.h"

#include "platform/store/key_value_store.h"
#include "services/ads_manager_krimble.h"

#include <array>

namespace krimble::test {
namespace {

using ToolChoice = InteractionTest;

// The tool number is appended directly, so tool 3's button is found at ".../Buttons/Tool3".
constexpr const char* kButtons = "/CaseCanvas/Game/ToolBar/Frame/Row/Buttons/Tool";
// The values are child positions under a button, from HIDDEN at 0 to NEW at 5, and go straight to
// GetChild. Their order must follow the order of the children in the scene.
enum Mark { HIDDEN, AVAILABLE, SELECTED, LOCK, AD, NEW };

// Reads the mark's own active flag, so a mark can be checked even while the bar above it is
// hidden.
bool MarkShown(int tool, Mark mark) {
    return Engine::Current()
        .FindByPath(std::string(kButtons) + std::to_string(tool))
        ->transform()
        ->GetChild(mark)
        ->gameObject->activeSelf();
}

// State 1 is owned and 0 is offered for a rewarded view. A tool that neither helper has touched
// counts as locked, so tests get a locked tool by leaving it alone.
void Own(int tool) { GameConst::SetUnlocked(tool, 1); }
void Offer(int tool) { GameConst::SetUnlocked(tool, 0); }

TEST_F(ToolChoice, EachOwnedToolComesWithItsMechanic) {
    for (int i = 1; i < 7; ++i) Own(i);
    Load();
    const std::array<MEKANIK, 7> table{MEKANIK::GIDIKLAMA, MEKANIK::GIDIKLAMA, MEKANIK::KOKU, MEKANIK::SULAMA,
                                       MEKANIK::KOKU,      MEKANIK::KOKU,      MEKANIK::DONDURMA};
    // The finger comes last, so its 0 has to be written back over 4 and cannot pass as a leftover
    // starting value.
    for (int i : {3, 6, 2, 1, 5, 4, 0}) {
        touch->SetSilah(i);
        EXPECT_EQ(touch->currentSilah, static_cast<SILAH>(i));
        EXPECT_EQ(touch->mekanik, table[static_cast<std::size_t>(i)]) << "tool " << i;
        EXPECT_EQ(GameConst::gunIndex, i);
    }
}

TEST_F(ToolChoice, ALockedToolChangesNothing) {
    Own(1);
    Load();
    // Starting from tool 1 rather than the finger makes a fall back to tool 0 visible as a change.
    touch->SetSilah(1);
    // A mark put by hand would be reset by any refresh of the bar.
    At(std::string(kButtons) + "3")->transform()->GetChild(LOCK)->gameObject->SetActive(false);

    touch->SetSilah(3);
    EXPECT_EQ(touch->currentSilah, SILAH::TUY);
    EXPECT_EQ(GameConst::gunIndex, 1);
    EXPECT_FALSE(MarkShown(3, LOCK)) << "no refresh";
    EXPECT_EQ(AdsManagerKrimble::Instance->currentRw, "") << "no advertisement";
}

TEST_F(ToolChoice, AnOfferedToolIsInHandOnlyAfterItsRewardedView) {
    Own(1);
    Offer(4);
    Load();
    touch->SetSilah(1);

    // Choosing an offered tool only records the request, under "tools_" and index 4. The tool in
    // hand, its mechanic and gunIndex wait for the display event.
    touch->SetSilah(4);
    AdsManagerKrimble* ads = AdsManagerKrimble::Instance;
    EXPECT_EQ(ads->currentRw, "tools_");
    EXPECT_EQ(ads->currentIndex, 4);
    EXPECT_EQ(touch->currentSilah, SILAH::TUY);
    EXPECT_EQ(touch->mekanik, MEKANIK::GIDIKLAMA);
    EXPECT_EQ(GameConst::gunIndex, 1);

    // The event is raised by hand. It stores 2, not the 1 that Own writes, then takes the tool in
    // hand and refreshes the bar without another SetSilah call.
    ads->OnRewardedAdDisplayedEvent("rewarded");
    EXPECT_EQ(GameConst::isUnlocked(4), 2);
    EXPECT_EQ(touch->currentSilah, SILAH::CORAP);
    EXPECT_EQ(touch->mekanik, MEKANIK::KOKU);
    EXPECT_EQ(GameConst::gunIndex, 4);
    EXPECT_TRUE(MarkShown(4, SELECTED));
    EXPECT_FALSE(MarkShown(4, AD));
}

TEST_F(ToolChoice, TheBarShowsEachToolsStateAndHidesWithTheFingerAlone) {
    Load();
    touch->SetSilah();
    EXPECT_FALSE(Active("/CaseCanvas/Game/ToolBar")) << "only the finger to choose";

    Offer(2);
    Own(5);
    // Called without a tool, SetSilah redraws the bar from the stored states.
    touch->SetSilah();
    EXPECT_TRUE(Active("/CaseCanvas/Game/ToolBar"));
    struct Expected {
        int tool;
        bool available, selected, lock, ad;
    };
    // An offered tool shows AVAILABLE and AD together, an owned one AVAILABLE alone, and a locked
    // one LOCK alone.
    for (const Expected& e : {Expected{0, true, true, false, false}, Expected{2, true, false, false, true},
                              Expected{5, true, false, false, false}, Expected{6, false, false, true, false}}) {
        EXPECT_FALSE(MarkShown(e.tool, HIDDEN)) << e.tool;
        EXPECT_EQ(MarkShown(e.tool, AVAILABLE), e.available) << e.tool;
        EXPECT_EQ(MarkShown(e.tool, SELECTED), e.selected) << e.tool;
        EXPECT_EQ(MarkShown(e.tool, LOCK), e.lock) << e.tool;
        EXPECT_EQ(MarkShown(e.tool, AD), e.ad) << e.tool;
    }
}

TEST_F(ToolChoice, OneOfferedToolBesideTheFingerShowsTheBar) {
    // No other tool is owned here, so an offer alone is enough to bring up the bar.
    Offer(6);
    Load();
    touch->SetSilah();
    EXPECT_TRUE(Active("/CaseCanvas/Game/ToolBar"));
}

TEST_F(ToolChoice, ThePrizeMarkIsLeftAlone) {
    Load();
    At(std::string(kButtons) + "2")->transform()->GetChild(NEW)->gameObject->SetActive(true);
    touch->SetSilah();
    EXPECT_TRUE(MarkShown(2, NEW));
}

// A store written by an older build, or damaged, may hold a tool the bar has no button for.
TEST_F(ToolChoice, AStoredToolBeyondTheButtonsShowsNoSelection) {
    Load();
    // Buttons run from 0 to 6, so 7 is the first number past them and -1 lies below them. The
    // finger's button is not selected as a fallback.
    for (int stored : {7, 42, -1}) {
        GameConst::gunIndex = stored;
        touch->SetSilah();
        for (int i = 0; i < 7; ++i) EXPECT_FALSE(MarkShown(i, SELECTED)) << "stored " << stored << ", tool " << i;
    }
    // Tool 9 counts as owned, so its number is stored although currentSilah reads PARMAK: gunIndex
    // and the tool in hand can differ.
    KeyValueStore::Default().Set("gunUnlocked9", 1);
    touch->SetSilah(9);
    EXPECT_EQ(GameConst::gunIndex, 9);
    EXPECT_EQ(touch->currentSilah, SILAH::PARMAK) << "no tool 9 to take in hand";
}

TEST_F(ToolChoice, DiagnosticControlsOnlyLog) {
    Load();
    Log::ClearCapture();
    touch->AracShowRW();
    touch->OnSetArac(12);
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[0].text, "reklammmmmm");
    EXPECT_EQ(Log::Captured()[1].text, "aasccs12");
    EXPECT_EQ(Log::Captured()[1].level, LogLevel::ERROR);
}

}  // namespace
}  // namespace krimble::test
