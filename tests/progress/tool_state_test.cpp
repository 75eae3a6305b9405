// Tool states over the store's two keys per tool, the prize-item rule and the coin label.

#include "progress_fixture.h"
#include "suspect/touch_manager.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace krimble::test {
namespace {

// Looks the default store up on each call, so a call made after a SetDefault reads whichever store
// is installed by then.
KeyValueStore& Store() { return KeyValueStore::Default(); }

using ToolStates = FreshInstall;

// The three results of isUnlocked are 0 for locked, 1 for offered and 2 for owned. The finger is
// tool 0 and reads 2 with no key written for it.
TEST_F(ToolStates, FreshInstallOwnsOnlyTheFinger) {
    EXPECT_EQ(GameConst::isUnlocked(0), 2);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(GameConst::isUnlocked(i), 0) << "tool " << i;
}

TEST_F(ToolStates, OfferedThenOwnedKeepsBothKeys) {
    // The second argument picks the key: 0 writes gunRewarded4, the offer, and 1 writes
    // gunUnlocked4, the ownership.
    GameConst::SetUnlocked(4, 0);
    EXPECT_EQ(GameConst::isUnlocked(4), 1);
    EXPECT_EQ(Store().Get("gunRewarded4"), 1);
    EXPECT_FALSE(Store().Has("gunUnlocked4"));

    GameConst::SetUnlocked(4, 1);
    EXPECT_EQ(GameConst::isUnlocked(4), 2) << "owned wins over offered";
    EXPECT_EQ(Store().Get("gunRewarded4"), 1) << "the offer is never cleared";
    EXPECT_EQ(Store().Get("gunUnlocked4"), 1);
    EXPECT_EQ(GameConst::isUnlocked(3), 0) << "other tools untouched";
}

TEST_F(ToolStates, OtherValuesWriteNothing) {
    // The values lie on both sides of the accepted 0 and 1. The checks use Has as well as the
    // state, because a stray row holding 0 would also read as locked.
    for (int deger : {2, -1, 7}) GameConst::SetUnlocked(4, deger);
    EXPECT_FALSE(Store().Has("gunUnlocked4"));
    EXPECT_FALSE(Store().Has("gunRewarded4"));
    EXPECT_EQ(GameConst::isUnlocked(4), 0);
}

TEST_F(ToolStates, KeysAreThePrefixAndTheDigitsAndOnlyOneCounts) {
    // The stored values are planted directly, past SetUnlocked, so that isUnlocked meets numbers
    // which SetUnlocked never writes, such as the 2 under gunUnlocked2.
    Store().Set("gunUnlocked12", 1);
    Store().Set("gunRewarded3", 1);
    Store().Set("gunUnlocked2", 2);  // only 1 is ever written; anything else is not "owned"
    Store().Set("gunRewarded5", 0);
    Store().Set("gunUnlocked0", 0);  // the finger is owned whatever the store holds
    EXPECT_EQ(GameConst::isUnlocked(12), 2);
    EXPECT_EQ(GameConst::isUnlocked(1), 0) << "gunUnlocked12 is not tool 1";
    EXPECT_EQ(GameConst::isUnlocked(3), 1);
    EXPECT_EQ(GameConst::isUnlocked(2), 0);
    EXPECT_EQ(GameConst::isUnlocked(5), 0);
    EXPECT_EQ(GameConst::isUnlocked(0), 2);
}

TEST_F(ToolStates, CoinTextIsThePlainDecimal) {
    EXPECT_EQ(GameConst::coinText(), "0");
    // Seven digits would reveal a thousands separator and -50 would reveal a lost sign. The first
    // element names std::pair, which fixes the type of the braced ones after it.
    for (const auto& [coins, text] : {std::pair{1234567, "1234567"}, {-50, "-50"}, {300, "300"}}) {
        GameConst::coin = coins;
        EXPECT_EQ(GameConst::coinText(), text);
    }
}

// The tool bar of the scene: TouchManager's aracBtParent with one child per tool button. The
// holder stays inactive so that only what this rule reads is in play.
class PrizeItem : public FreshInstall {
protected:
    // The scene callback fills `touch`, so the instance slot can be set only once LoadSceneNow has
    // run the callback.
    void SetUp() override {
        FreshInstall::SetUp();
        engine.RegisterScene("bar", [this](Engine& e) {
            GameObject* bar = e.CreateObject("ToolBar");
            for (int i = 0; i < 7; ++i) e.CreateObject("Tool" + std::to_string(i), bar->transform());
            GameObject* holder = e.CreateObject("Touch");
            holder->SetActive(false);
            touch = holder->AddComponent<TouchManager>();
            touch->aracBtParent = bar->transform();
        });
        engine.LoadSceneNow("bar");
        TouchManager::instance = touch;
    }
    // The slot is static and outlives the fixture, while the component belongs to this test's
    // engine. Clearing it keeps the next test from reading a component that is gone.
    void TearDown() override {
        TouchManager::instance = nullptr;
        FreshInstall::TearDown();
    }
    // Every tool but the finger in state `state` (1 offered, 2 owned).
    static void AllTools(int state) {
        // SetUnlocked takes other numbers than isUnlocked returns: state 2 needs the argument 1,
        // and state 1 needs the argument 0.
        for (int i = 1; i <= 6; ++i) GameConst::SetUnlocked(i, state == 2 ? 1 : 0);
    }

    Engine engine;
    TouchManager* touch = nullptr;
};

TEST_F(PrizeItem, OnlyAtItsLevelsWhileSomeToolIsLocked) {
    // With a fresh store tools 1 to 6 are locked, so the level alone decides. The sweep from 0 to
    // 20 covers the gaps between the listed levels and both sides of the range.
    const int prizeLevels[] = {1, 3, 5, 8, 10, 13, 15, 18};
    for (int level = 0; level <= 20; ++level) {
        GameConst::level = level;
        const bool prize = std::find(std::begin(prizeLevels), std::end(prizeLevels), level) != std::end(prizeLevels);
        EXPECT_EQ(GameConst::showItemPrize(), prize) << "level " << level;
    }
}

TEST_F(PrizeItem, OneLockedToolIsEnoughAndAnOfferedToolIsNotLocked) {
    AllTools(2);
    for (int level : {1, 8, 18}) {
        GameConst::level = level;
        EXPECT_FALSE(GameConst::showItemPrize()) << "all owned, level " << level;
    }
    // Offering a tool never clears its owned key, so without an empty store the tools would still
    // read 2 and the offered state would go untested.
    KeyValueStore::SetDefault(KeyValueStore());
    AllTools(1);
    GameConst::level = 8;
    EXPECT_FALSE(GameConst::showItemPrize()) << "all offered";

    KeyValueStore::SetDefault(KeyValueStore());
    for (int i : {1, 2, 3, 4, 6}) GameConst::SetUnlocked(i, 1);  // tool 5 stays locked
    struct Case {
        int level;
        bool prize;
    };
    // Level 8 gives the prize because tool 5 is locked. The others fail on the level alone; 9 and
    // 19 come straight after the prize levels 8 and 18.
    for (const Case c : {Case{8, true}, {0, false}, {2, false}, {9, false}, {19, false}}) {
        GameConst::level = c.level;
        EXPECT_EQ(GameConst::showItemPrize(), c.prize) << "level " << c.level;
    }
}

TEST_F(PrizeItem, CountsOnlyTheToolsOfTheBar) {
    GameConst::level = 5;
    for (int i = 1; i <= 3; ++i) GameConst::SetUnlocked(i, 1);
    EXPECT_TRUE(GameConst::showItemPrize()) << "tools 4 to 6 are locked";

    // Goes from the last child down, so the indices still to be visited stay right whenever a
    // child leaves the list. Of seven children, 0 to 3 remain: the finger and the three owned
    // tools.
    for (int i = 6; i >= 4; --i) engine.Destroy(touch->aracBtParent->GetChild(i)->gameObject);
    engine.Tick(0.02);  // destroys take effect at the end of the frame
    ASSERT_EQ(touch->aracBtParent->childCount(), 4);
    EXPECT_FALSE(GameConst::showItemPrize()) << "tools 4 to 6 are not on the bar";

    TouchManager::instance = nullptr;
    EXPECT_FALSE(GameConst::showItemPrize()) << "no tool bar: no tool is locked";
}

}  // namespace
}  // namespace krimble::test
