// What the first frame shows, how a case starts, the special-mission offer and the order in
// which the case's callbacks run.

#include "case_fixture.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace krimble::test {
namespace {

using ScreensTest = CaseTest;

TEST_F(ScreensTest, AReturningPlayerStartsAtTheMainMenu) {
    GameConst::firstGame = 1;
    GameConst::level = 3;
    Load();
    EXPECT_TRUE(Active("/Canvas/Main"));
    EXPECT_FALSE(Active("/Canvas/FirstPanel"));
    EXPECT_FALSE(Active("/Canvas/Game"));
    EXPECT_FALSE(Active("/Canvas/Main/FreeCoins"));
    EXPECT_TRUE(Active("/Lights/Menu"));
    EXPECT_FALSE(Active("/Lights/Game"));
    EXPECT_FALSE(km->isGameStarted);
    EXPECT_FLOAT_EQ(km->sliderDeger, 0.122f);
    EXPECT_EQ(km->tortureDeger, 0.f);
}

TEST_F(ScreensTest, TheVeryFirstStartShowsTheProblemWithTheCameraInTheInterrogation) {
    GameConst::currentProblem = "I forgot the code of my phone.";
    Load();
    EXPECT_TRUE(Active("/Canvas/FirstPanel"));
    EXPECT_EQ(At("/Canvas/FirstPanel/Problem")->GetComponent<Text>()->text, "I forgot the code of my phone.");
    EXPECT_FALSE(Active("/Canvas/Main"));
    EXPECT_FALSE(Active("/Canvas/Game"));
    EXPECT_FALSE(Active("/Lights/Menu"));
    EXPECT_TRUE(Active("/Lights/Game"));
    EXPECT_TRUE(km->isGameStarted);
    ExpectPose(km->mainMenuCamera->transform(), km->gameCamera->transform());
    EXPECT_EQ(GameConst::firstGame, 0) << "only starting the case marks the first game as played";
}

TEST_F(ScreensTest, StartingACaseLeavesTheMenuAtOnceAndShowsTheGamePanelHalfASecondLater) {
    GameConst::firstGame = 1;
    Load();
    GameConst::firstGame = 0;  // stored again by the start, even for a returning player
    km->StartGame();
    EXPECT_EQ(GameConst::firstGame, 1);
    EXPECT_FALSE(Active("/Canvas/Main"));
    EXPECT_FALSE(Active("/Lights/Menu"));
    EXPECT_TRUE(Active("/Lights/Game"));
    ExpectPose(km->mainMenuCamera->transform(), km->gameCamera->transform());
    Advance(0.48);
    EXPECT_FALSE(Active("/Canvas/Game"));
    EXPECT_FALSE(km->isGameStarted);
    Advance(0.04);
    EXPECT_TRUE(Active("/Canvas/Game"));
    EXPECT_TRUE(km->isGameStarted);
    EXPECT_FALSE(Active("/Canvas/PrizeItem")) << "no prize item at level 0";
}

TEST_F(ScreensTest, TheFreeCoinsOfferAppearsInAboutFortyPercentOfLoadsFromLevelFour) {
    struct Case {
        int level;
        int low, high;  // shown in this many of 200 loads
    };
    GameConst::firstGame = 1;
    Load();
    for (const Case c : {Case{3, 0, 0}, Case{4, 60, 100}}) {
        SCOPED_TRACE(c.level);
        GameConst::level = c.level;
        int shown = 0;
        for (int i = 0; i < 200; ++i) {
            engine.RequestLoad("case");
            Step(2);  // the load at the end of one frame, the first frame of the new scene
            shown += Active("/Canvas/Main/FreeCoins");
        }
        EXPECT_GE(shown, c.low);
        EXPECT_LE(shown, c.high);
    }
}

TEST_F(ScreensTest, NextTaskOpensThePendingSpecialMissionInsteadOfACustomer) {
    GameConst::firstGame = 1;
    Load();
    km->NextTask();
    EXPECT_FALSE(Active("/Canvas/Special"));
    GameConst::ozelGorevAktif = 1;
    km->NextTask();
    EXPECT_TRUE(Active("/Canvas/Special"));
    EXPECT_EQ(GameConst::ozelGorevAktif, 1) << "accepting or declining clears it, not the offer";
}

TEST_F(ScreensTest, TheCaseControllersCompletionHandlerIsSubscribedBeforeAnyOther) {
    GameConst::firstGame = 1;
    Load();
    // The probe before the controller in scene order subscribes before its first frame and
    // already finds the controller's own handler there.
    ASSERT_GE(CaseJournal().size(), 2u);
    EXPECT_EQ(CaseJournal()[0], "early found 1 before it");
    EXPECT_EQ(CaseJournal()[1], "late found 2 before it");
    EXPECT_EQ(km->onFailKrimble.size(), 2u);
}

}  // namespace
}  // namespace krimble::test
