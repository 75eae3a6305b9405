// The police keypad and the code check.

#include "front_desk_fixture.h"

namespace krimble::test {
namespace {

using PoliceTest = FrontDeskTest;

TEST_F(PoliceTest, OnlyTheExactCodeWins) {
    struct Case {
        const char* entered;
        bool right;
    };
    // The wrong entries cover a missing digit, an extra one, nothing at all, a wrong last digit
    // and a leading space. The whole string must match; neither a matching start nor trimming is
    // enough.
    for (const Case c : {Case{"5827", true}, Case{"582", false}, Case{"58270", false}, Case{"", false},
                         Case{"5828", false}, Case{" 5827", false}}) {
        SCOPED_TRACE(c.entered);
        // A verdict leaves panels, marks and tweens switched on, so each case needs a fresh scene
        // for the checks of what stayed off to mean anything.
        SetUp();
        gm->PolisBitti(c.entered);
        EXPECT_EQ(gm->sifreDogru->activeSelf(), c.right);
        EXPECT_EQ(gm->PanelComplete->activeSelf(), c.right);
        EXPECT_EQ(gm->confetti->isPlaying(), c.right);
        EXPECT_EQ(green->isPlaying(), c.right);
        EXPECT_EQ(gm->sifreYanlis->activeSelf(), !c.right);
        EXPECT_EQ(gm->PanelGameOver->activeSelf(), !c.right);
        EXPECT_EQ(red->isPlaying(), !c.right);
        EXPECT_FALSE(gm->gamePanel->activeSelf());
        EXPECT_EQ(Face(), c.right ? &cryingFace : nullptr);
    }
}

TEST_F(PoliceTest, ARightDigitStartlesTheSuspectHalfASecondLaterAndCalmsHimAfterPointThree) {
    // 5 is the first digit of "5827". The fright comes at 0.5 s and lasts 0.3 s, so the checks at
    // 0.48, 0.52, 0.78 and 0.82 s stand on either side of both changes.
    gm->TusaBasti(5);
    EXPECT_EQ(gm->tusIndex, 1);
    Advance(0.48);
    EXPECT_EQ(Face(), nullptr);
    Advance(0.04);
    EXPECT_EQ(Face(), &scaredFace);
    Advance(0.26);
    EXPECT_EQ(Face(), &scaredFace);
    Advance(0.04);
    EXPECT_EQ(Face(), &normalFace);
}

TEST_F(PoliceTest, EveryKeyMovesOnButOnlyRightDigitsStartleAndKeysPastTheCodeAreIgnored) {
    // Keys are compared by position with 5, 8, 2 and 7. A wrong one still uses up its position, so
    // four misses bring tusIndex to the end of the code.
    for (int digit : {0, 10, -8, 1}) gm->TusaBasti(digit);  // wrong, never a digit, negative, wrong
    EXPECT_EQ(gm->tusIndex, 4);
    Advance(1.0);
    EXPECT_EQ(Face(), nullptr);
    // 7 is the right last digit, so a fright here would mean the final position was compared a
    // second time. The full second that follows outlasts the half-second delay.
    gm->TusaBasti(7);  // the last character has been compared already
    EXPECT_EQ(gm->tusIndex, 4);
    Advance(1.0);
    EXPECT_EQ(Face(), nullptr);
}

}  // namespace
}  // namespace krimble::test
