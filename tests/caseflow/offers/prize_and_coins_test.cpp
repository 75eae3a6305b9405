/*
 * Checks what the prize tool, the free coins and the special mission grant, and when. Each test
 * loads the scene, calls the controller's methods as a button or a displayed ad view would, and
 * reads the outcome from GameConst, the touch manager and the panels' active state. Button methods
 * and grant methods are called separately, because with no ad service in the scene a press leads
 * to no grant.
 */
#include "offers_fixture.h"

#include "progress/game_const.h"
#include "suspect/touch_manager.h"

#include <climits>

namespace krimble::test {
namespace {

// Tools 0 to 2 owned, tool 3 offered, tools 4 to 6 locked.
void OwnFirstThreeOfferFourth() {
    // The 1 written here reads back from isUnlocked as 2, owned, and the 0 as 1, offered; a tool
    // not written, like 4, reads 0, locked.
    GameConst::SetUnlocked(1, 1);
    GameConst::SetUnlocked(2, 1);
    GameConst::SetUnlocked(3, 0);
}

TEST_F(OffersTest, TakenPrizeIsTheLowestLockedToolOwnedMarkedAndInHand) {
    OwnFirstThreeOfferFourth();
    Load();
    km->OnGetPrizeItemSuccess();
    // Tool 3 is passed over because it is offered, state 1, and not locked; the choice falls on 4
    // and leaves 5 locked.
    EXPECT_EQ(GameConst::isUnlocked(4), 2);
    EXPECT_EQ(GameConst::isUnlocked(3), 1);
    EXPECT_EQ(GameConst::isUnlocked(5), 0);
    EXPECT_EQ(GameConst::gunIndex, 4);
    EXPECT_EQ(TouchManager::instance->currentSilah, SILAH::CORAP);
    EXPECT_TRUE(ToolMark(4, 5)->activeSelf());
    EXPECT_FALSE(ToolMark(3, 5)->activeSelf());
}

TEST_F(OffersTest, DeclinedPrizeOffersTheLowestLockedToolAndResetsTheCard) {
    OwnFirstThreeOfferFourth();
    Load();
    km->panels.prizeItem->SetActive(true);
    // Shrunk first, so that a scale of 1 afterwards comes from the reset and not from the way the
    // scene was built.
    km->panels.prizeItem->transform()->GetChild(0)->SetLocalScale(Vector3(0.3f));
    km->ClosePrizeITEMPanel();
    EXPECT_FALSE(km->panels.prizeItem->activeSelf());
    EXPECT_EQ(km->panels.prizeItem->transform()->GetChild(0)->localScale(), Vector3(1.f));
    EXPECT_EQ(GameConst::isUnlocked(4), 1);
    EXPECT_EQ(GameConst::isUnlocked(5), 0);
    EXPECT_EQ(GameConst::gunIndex, 0);
}

TEST_F(OffersTest, WithNoLockedToolThePrizeChangesNoToolState) {
    // Tools 1, 3 and 5 become owned and 2, 4 and 6 offered, which leaves none at 0 to give away.
    for (int i = 1; i < 7; ++i) GameConst::SetUnlocked(i, i % 2);
    Load();
    GameConst::gunIndex = 2;
    km->OnGetPrizeItemSuccess();
    km->ClosePrizeITEMPanel();
    for (int i = 1; i < 7; ++i) EXPECT_EQ(GameConst::isUnlocked(i), i % 2 ? 2 : 1) << i;
    EXPECT_EQ(GameConst::gunIndex, 2);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(ToolMark(i, 5)->activeSelf()) << i;
}

TEST_F(OffersTest, FreeCoinsAddThreeHundredPerDisplayedViewAndNeverWrap) {
    GameConst::coin = 150;
    Load();
    km->freeCoinObj->SetActive(true);
    km->AfterFreeCoinADS();
    EXPECT_FALSE(km->freeCoinObj->activeSelf());
    EXPECT_EQ(GameConst::coin, 450);
    km->AfterFreeCoinADS();
    EXPECT_EQ(GameConst::coin, 750);
    Advance(0.5);
    EXPECT_EQ(GameConst::cointemp, 750);

    // Adding 300 here would pass INT_MAX by 200, so the sum has to stop at the limit.
    GameConst::coin = INT_MAX - 100;
    km->AfterFreeCoinADS();
    EXPECT_EQ(GameConst::coin, INT_MAX);
}

// A control whose view never comes (no video, here not even an ad service) leaves its offer
// for another try; the displayed view's grant takes it away.
TEST_F(OffersTest, TheControlsKeepTheirOfferUntilAViewIsDisplayed) {
    Load();
    km->freeCoinObj->SetActive(true);
    km->panels.prizeItem->SetActive(true);
    const int coins = GameConst::coin;
    km->FreeCoinBt();
    km->GetPrizeItemBT();
    EXPECT_TRUE(km->freeCoinObj->activeSelf());
    EXPECT_TRUE(km->panels.prizeItem->activeSelf());
    EXPECT_EQ(GameConst::coin, coins);  // nothing is granted before a view is displayed
    km->AfterFreeCoinADS();
    km->OnGetPrizeItemSuccess();
    EXPECT_FALSE(km->freeCoinObj->activeSelf());
    EXPECT_FALSE(km->panels.prizeItem->activeSelf());
}

TEST_F(OffersTest, AcceptedSpecialMissionStartsTheInterrogationWithoutTheGamePanelsFirstChild) {
    GameConst::ozelGorevAktif = 1;
    Load();
    km->panels.ozelGorevPanel->SetActive(true);
    km->AcceptOzelGorev();  // no ad service here: nothing is granted
    EXPECT_EQ(GameConst::ozelGorevAktif, 1);
    EXPECT_FALSE(km->isOzelGorev);

    km->AcceptOzelGorevAfterRW();
    EXPECT_EQ(GameConst::ozelGorevAktif, 0);
    EXPECT_TRUE(km->isOzelGorev);
    EXPECT_FALSE(km->panels.ozelGorevPanel->activeSelf());
    EXPECT_FALSE(km->panels.main->activeSelf());
    Advance(0.5);
    EXPECT_TRUE(km->panels.game->activeSelf());
    // HintBar is built active, so finding it off shows that this start hid it.
    EXPECT_FALSE(km->panels.game->transform()->GetChild(0)->gameObject->activeSelf());
    EXPECT_TRUE(km->isGameStarted);
}

}  // namespace
}  // namespace krimble::test
