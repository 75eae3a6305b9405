// The end of a case: the hints onto the password panel, the verdict's sequences, the payout.

#include "result_fixture.h"

#include "platform/ui/ui_module.h"

namespace krimble::test {
namespace {

TEST_F(ResultTest, TheFullMeterMovesTheHintsOntoThePasswordSlotsAndOpensThePuzzle) {
    Load();
    km->panels.game->SetActive(true);  // as the interrogation left it
    km->isGameStarted = true;
    // Hidden beforehand, so that finding it active later proves the move to the slots turned it
    // on.
    km->ipucuTempList[0]->gameObject->SetActive(false);
    km->GameComplete();
    EXPECT_FALSE(km->isGameStarted);
    EXPECT_EQ(static_cast<int>(GameConst::firstGame), 1);
    // Together with the 0.06 s below this brackets the switch at two seconds: nothing has changed
    // at 1.96 s, everything has at 2.02 s.
    Advance(1.96);
    EXPECT_TRUE(Active(km->panels.game));
    EXPECT_EQ(Lines("AAAA__ELECTRONIC"), 0);

    Advance(0.06);
    EXPECT_FALSE(Active(km->panels.game));
    EXPECT_FALSE(Active(km->gameCamera));
    EXPECT_TRUE(Active(km->panels.password));
    EXPECT_EQ(Lines("AAAA__ELECTRONIC"), 1) << "the puzzle of the case's kind is set up";

    Advance(1.1);
    // The slots are the children of the password panel's first child, and hint i must land on slot
    // i.
    Transform* slots = km->panels.password->transform()->GetChild(0);
    for (int i = 0; i < 3; ++i) {
        Transform* hint = km->ipucuTempList[static_cast<std::size_t>(i)];
        EXPECT_EQ(hint->parent(), slots);
        EXPECT_TRUE(hint->gameObject->activeSelf());
        EXPECT_LT(glm::length(hint->position() - slots->GetChild(i)->position()), 0.01f) << "hint " << i;
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(hint->localRotation(), slots->GetChild(i)->localRotation())), 1.f, 1e-4f);
    }
}

// The password panel still appears after two seconds, but with no hint and no puzzle; the win
// panel replaces it between 3.98 s and 4.04 s, and level goes from 0 to 1.
TEST_F(ResultTest, ASpecialMissionShowsNoHintOpensNoPuzzleAndWins) {
    Load();
    km->isOzelGorev = true;
    km->GameComplete();
    Advance(2.02);
    EXPECT_TRUE(Active(km->panels.password));
    EXPECT_FALSE(km->ipucuTempList[0]->gameObject->activeSelf());
    EXPECT_EQ(Lines("AAAA__ELECTRONIC"), 0);
    Advance(1.96);
    EXPECT_TRUE(Active(km->panels.password));
    Advance(0.06);
    EXPECT_FALSE(Active(km->panels.password));
    EXPECT_TRUE(Active(km->panels.win));
    EXPECT_EQ(static_cast<int>(GameConst::level), 1);
}

// One row of the table: the level before the win and the mission flag expected after it.
struct Win {
    int level;
    int pending;  // ozelGorevAktif afterwards
};

class WinAtLevel : public ResultTest, public ::testing::WithParamInterface<Win> {};

// The counters are checked before any time passes, so WIN must do its bookkeeping ahead of its
// first wait. A sequence cut short by a reload has then already counted the case. The panels
// follow at two seconds and the amounts within the second after that.
TEST_P(WinAtLevel, CountsTheCaseAndShowsThePayout) {
    GameConst::level = GetParam().level;
    GameConst::davaIndex = 4;
    GameConst::toplamOyun = 7;
    GameConst::coin = 50;
    Load();
    km->panels.password->SetActive(true);
    // Taken before the sequence starts, as the reference for how far the hint has risen.
    const float hintY = km->ipucuTempList[1]->position().y;
    km->StartSequence(km->WIN());

    EXPECT_EQ(static_cast<int>(GameConst::ozelGorevAktif), GetParam().pending);
    EXPECT_EQ(static_cast<int>(GameConst::level), GetParam().level + 1);
    EXPECT_EQ(static_cast<int>(GameConst::davaIndex), 5);
    EXPECT_EQ(static_cast<int>(GameConst::toplamOyun), 8);
    Advance(1.98);
    EXPECT_GT(km->ipucuTempList[1]->position().y, hintY + 999.f) << "the hints have flown off";
    EXPECT_TRUE(Active(km->panels.password));
    Advance(0.04);
    EXPECT_TRUE(Active(km->panels.win));
    EXPECT_FALSE(Active(km->panels.password));
    // The panel opens with the amount still blank; the figures are filled in only afterwards.
    EXPECT_EQ(km->kazancText->text, "");
    Advance(1.0);
    EXPECT_EQ(km->kazancText->text, "300");
    // Five times the plain fee: 5 × 300 = 1500.
    EXPECT_EQ(km->kazancEkstraText->text, "1500");
    EXPECT_EQ(km->paraText->text, "300");
    EXPECT_EQ(static_cast<int>(GameConst::coin), 50) << "the win pays nothing by itself";
}

// The flag is expected at levels 1, 5 and 10, while 0, 4 and 11 are the neighbours that must leave
// it at 0. For Win{10, 1} the level ends at 11 with the flag set.
INSTANTIATE_TEST_SUITE_P(Levels, WinAtLevel,
                         ::testing::Values(Win{0, 0}, Win{1, 1}, Win{4, 0}, Win{5, 1}, Win{10, 1}, Win{11, 0}));

TEST_F(ResultTest, ALostPuzzleCountsTheCaseOnlyAndShowsTheFailPanel) {
    // Level 5 is one at which a win sets the mission flag, so the 0 expected below shows that a
    // loss does not.
    GameConst::level = 5;
    GameConst::davaIndex = 2;
    Load();
    km->panels.password->SetActive(true);
    // gtest defines FAIL() as a macro. The parentheses around the member keep the preprocessor
    // from expanding it, so this calls the manager's own sequence.
    km->StartSequence((km->FAIL)());
    EXPECT_EQ(static_cast<int>(GameConst::toplamOyun), 1);
    EXPECT_EQ(static_cast<int>(GameConst::level), 5);
    EXPECT_EQ(static_cast<int>(GameConst::davaIndex), 2);
    EXPECT_EQ(static_cast<int>(GameConst::ozelGorevAktif), 0);
    Advance(0.98);
    EXPECT_FALSE(Active(km->panels.fail));
    Advance(0.04);
    EXPECT_TRUE(Active(km->panels.fail));
    EXPECT_FALSE(Active(km->panels.password));
}

TEST_F(ResultTest, CollectingPaysTheFeeAndReloadsTwoSecondsLater) {
    GameConst::coin = 1000;
    Load();
    const int loads = engine.sceneLoads();
    // The fee is added at once, 1000 + 300 = 1300, and only the reload waits. The last check makes
    // sure the reload neither loses the fee nor adds it again.
    km->GetBt(true);
    Frame();
    EXPECT_EQ(static_cast<int>(GameConst::coin), 1300);
    Advance(1.9);
    EXPECT_EQ(engine.sceneLoads(), loads);
    Advance(0.1);
    EXPECT_EQ(engine.sceneLoads(), loads + 1);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 1300);
}

TEST_F(ResultTest, LeavingReloadsAtOnceWithoutPay) {
    GameConst::coin = 1000;
    Load();
    const int loads = engine.sceneLoads();
    km->GetBt(false);
    // One frame is enough here, against the two seconds after a collected fee.
    Frame();
    EXPECT_EQ(engine.sceneLoads(), loads + 1);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 1000);
}

// While the reload is on its way the result panel is still there: a second press, or the
// five-fold view in either order, must not pay the case again.
TEST_F(ResultTest, TheFeeIsPaidOncePerCase) {
    // Covers a repeat within the same frame, one a frame later and the five-fold request after
    // payment. All fall before the reload, and the total stays at 1000 + 300.
    GameConst::coin = 1000;
    Load();
    km->GetBt(true);
    km->GetBt(true);
    Frame();
    km->GetBt(true);
    km->X5Bt(false);
    EXPECT_EQ(Route(), "") << "no five-fold view is asked for once the fee is paid";
    Advance(1);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 1300);
}

// The request is still pending when the fee is collected, so collecting has to clear the route as
// well as pay. Starting from 0 coins, the result is exactly one fee.
TEST_F(ResultTest, CollectingWithdrawsAFiveFoldViewStillOnItsWay) {
    Load();
    km->X5Bt(false);
    EXPECT_EQ(Route(), "X5");
    km->GetBt(true);
    EXPECT_EQ(Route(), "") << "a late display would pay five times more";
    EXPECT_EQ(static_cast<int>(GameConst::coin), 300);
}

// Asking for the view must not mark the case as paid: with no view shown, three seconds bring no
// coins and the plain fee can still be collected.
TEST_F(ResultTest, AFiveFoldViewThatNeverStartsLeavesTheControlsUsable) {
    Load();
    km->X5Bt(false);
    km->X5Bt(false);
    Advance(3);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 0);
    km->GetBt(true);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 300);
}

// A granted skip makes the same changes as a win at level 10: the flag is set and level, case
// index and games played each rise by one. It pays nothing and reloads in the next frame without
// the two-second wait.
TEST_F(ResultTest, SkippingAsksForItsViewAndTheGrantCountsTheCaseAndReloads) {
    GameConst::level = 10;
    GameConst::davaIndex = 3;
    Load();
    km->SkipCaseBT();
    EXPECT_EQ(Route(), "skipCase");
    const int loads = engine.sceneLoads();
    km->SkipCaseAfterRW();
    EXPECT_EQ(static_cast<int>(GameConst::ozelGorevAktif), 1);
    EXPECT_EQ(static_cast<int>(GameConst::level), 11);
    EXPECT_EQ(static_cast<int>(GameConst::davaIndex), 4);
    EXPECT_EQ(static_cast<int>(GameConst::toplamOyun), 1);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 0);
    Frame();
    EXPECT_EQ(engine.sceneLoads(), loads + 1);
}

// By 2.1 s the reload has happened, so the second press meets a newly loaded case and pays again:
// 300 + 300 = 600. A paid mark that outlived the load would leave 300.
TEST_F(ResultTest, APaidCaseStartsTheNextLoadUnpaid) {
    Load();
    km->GetBt(true);
    Advance(2.1);
    Bind();
    km->GetBt(true);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 600);
}

}  // namespace
}  // namespace krimble::test
