// The coin labels count from the shown number to the stored coins in 0.3 s.

#include "case_fixture.h"
#include "platform/ui/text.h"

namespace krimble::test {
namespace {

class CoinLabelsTest : public CaseTest {
protected:
    // std::stoi throws when the label starts with no number, so an unfilled label fails the test
    // instead of reading as 0.
    int Shown(const char* path) { return std::stoi(At(path)->GetComponent<Text>()->text); }
};

// Load's first frame starts the count. After 0.14 s more it is strictly between 1200 and 1500, and
// 0.18 s later the total of 0.32 s is past its end.
TEST_F(CoinLabelsTest, ARiseRestartsTheCoinBurstAndCountsEveryLabelUp) {
    GameConst::firstGame = 1;
    GameConst::cointemp = 1200;
    GameConst::coin = 1500;
    Load();
    EXPECT_EQ(EnableCounter::enables, 2) << "enabled at load, then once more by the restart";
    Advance(0.14);
    const int midway = Shown("/Canvas/Coins/Label");
    EXPECT_GT(midway, 1200);
    EXPECT_LT(midway, 1500);
    EXPECT_EQ(Shown("/Canvas/Win/Coins"), midway);
    EXPECT_EQ(GameConst::cointemp, midway) << "the count runs through the stored value";
    Advance(0.18);
    EXPECT_EQ(Shown("/Canvas/Coins/Label"), 1500);
    EXPECT_EQ(Shown("/Canvas/Win/Coins"), 1500);
    EXPECT_EQ(GameConst::cointemp, 1500);
    EXPECT_EQ(GameConst::coin, 1500);
}

TEST_F(CoinLabelsTest, SpentCoinsCountDownWithoutTheBurstAndEqualCountsAreRewritten) {
    struct Case {
        int shown, stored;
        int enables;
    };
    GameConst::firstGame = 1;
    // Going down and staying equal both expect one enable, the one from loading. The counter is
    // reset in each round because SetUp runs once for the whole test.
    for (const Case c : {Case{1500, 1200, 1}, Case{700, 700, 1}}) {
        SCOPED_TRACE(c.shown);
        GameConst::cointemp = c.shown;
        GameConst::coin = c.stored;
        EnableCounter::enables = 0;
        Load();
        EXPECT_EQ(EnableCounter::enables, c.enables);
        // Just over the 0.3 s count, so the final value is due.
        Advance(0.32);
        EXPECT_EQ(Shown("/Canvas/Coins/Label"), c.stored);
        EXPECT_EQ(GameConst::cointemp, c.stored);
    }
}

}  // namespace
}  // namespace krimble::test
