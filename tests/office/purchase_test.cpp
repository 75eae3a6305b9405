// Buying along the upgrade lines: the panel's prices, levels and overlays, what a purchase
// charges and grants, and requests that must not grant.

#include "office_fixture.h"

#include <limits>

namespace krimble::test {
namespace {

class Purchase : public OfficeScene {
protected:
    // Takes the buy method as a member pointer and waits 25 frames. An item is granted about 0.3 s
    // after the request, so by the return the animation is over and another buy is not ignored as
    // a repeat.
    void Buy(void (UnlockManager::*buy)()) {
        (shop().*buy)();
        Advance(0.5);
    }
};

// Walks the whole line. The six prices 10, 50, 100, 200, 300 and 500 add up to 1160, which takes
// 5000 coins down to 3840.
TEST_F(Purchase, NewPlayerBuysTheFurnitureLineToItsMaximum) {
    GameConst::coin = 5000;
    Launch();
    shop().SetCanvas();
    EXPECT_EQ(shop().furnitureleveltext->text, "Lvl : 1");
    EXPECT_EQ(shop().furniturepricetext->text, "10");
    EXPECT_EQ(shop().decorpricetext->text, "10");
    EXPECT_EQ(shop().torturepricetext->text, "10");

    struct Step {
        const char* level;
        const char* price;
        int coins;
    };
    // A row is the state after one purchase, and its price is that of the next item: the first buy
    // costs 10 and leaves "50" showing. The label counts from 1 and the stored index from 0, so
    // "Lvl : 2" goes with 1.
    const Step steps[] = {{"Lvl : 2", "50", 4990},   {"Lvl : 3", "100", 4940}, {"Lvl : 4", "200", 4840},
                          {"Lvl : 5", "300", 4640},  {"Lvl : 6", "500", 4340}, {"Lvl : 7", "MAX", 3840}};
    int level = 0;
    for (const Step& s : steps) {
        Buy(&UnlockManager::UnlockNextFurniture);
        ++level;
        EXPECT_EQ(shop().furnitureleveltext->text, s.level);
        EXPECT_EQ(shop().furniturepricetext->text, s.price);
        EXPECT_EQ(Coins(), s.coins) << s.level;
        EXPECT_EQ(Stored("furnishingindex"), level);
    }
    EXPECT_TRUE(shop().furnituremax);
    EXPECT_TRUE(Shown(shop().furniturecolorpanel));
    EXPECT_FALSE(Shown(shop().furnitureADSpanel));

    // One more buy at the maximum must neither charge nor move the index past the last item.
    Buy(&UnlockManager::UnlockNextFurniture);
    EXPECT_EQ(Coins(), 3840);
    EXPECT_EQ(shop().furnishingIndex, 6);
    EXPECT_EQ(Stored("furnishingindex"), 6);
    EXPECT_EQ(shop().decorIndex, 0) << "other lines are untouched";
}

TEST_F(Purchase, AnExactBalanceBuysOneCoinLessDoesNot) {
    KeyValueStore::Default().Set("furnishingindex", 1);  // next item costs 50
    GameConst::coin = 49;
    Launch();
    shop().SetCanvas();
    EXPECT_TRUE(Shown(shop().furniturecolorpanel));
    Buy(&UnlockManager::UnlockNextFurniture);
    EXPECT_EQ(shop().furnishingIndex, 1);
    EXPECT_EQ(Coins(), 49);

    GameConst::coin = 50;
    // Coins are written directly here, so the overlay has to be refreshed by hand before it can
    // reflect the new balance.
    shop().SetCanvas();
    EXPECT_FALSE(Shown(shop().furniturecolorpanel));
    Buy(&UnlockManager::UnlockNextFurniture);
    EXPECT_EQ(shop().furnishingIndex, 2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(Purchase, AFractionalPriceShowsAsWrittenAndChargesItsWholePart) {
    GameConst::coin = 20;
    // Index 0 is the item owned from the start, so a table of two prices leaves one purchase, and
    // the label reads MAX after it. The charge is 12 of the 12.5, leaving 8 of 20 coins; rounding
    // up would leave 7.
    Launch([](UnlockManager& m) { m.torturePrices = {0, 12.5f}; });
    shop().SetCanvas();
    EXPECT_EQ(shop().torturepricetext->text, "12.5");
    Buy(&UnlockManager::UnlockNextTortune);
    EXPECT_EQ(Coins(), 8);
    EXPECT_EQ(shop().torturepricetext->text, "MAX");
}

TEST_F(Purchase, ThePurchaseTurnsTheCameraToTheLinesViewJoltsTheLineAndPlaysItsEffects) {
    GameConst::coin = 100;
    Launch();
    Advance(0.6);  // the opening glide to the customer view
    shop().UnlockNextTortune();
    EXPECT_EQ(views().targeT, tortureView->transform());
    EXPECT_FALSE(FreeCamUpgrade::canrotate);
    Advance(0.1);
    EXPECT_GT(shop().tortureparentobject->transform()->localScale().x, 1.f) << "the punch";
    EXPECT_EQ(shop().tortureIndex, 0) << "granted only on arrival";
    Advance(0.22);
    EXPECT_EQ(shop().tortureIndex, 1);
    EXPECT_TRUE(FreeCamUpgrade::canrotate);
    ExpectNear(camera()->position(), kTorturePos);
    ExpectSameRotation(camera()->rotation(), kTortureRot);
    // Compared exactly: a punch that ended only near 1 would let the scale drift over repeated
    // purchases.
    EXPECT_EQ(shop().tortureparentobject->transform()->localScale(), Vector3(1.f));

    auto playing = [](GameObject* effects) {
        int n = 0;
        // isPlaying adds 0 or 1, so the sum is the number of bursts running.
        for (Transform* c : effects->transform()->children()) n += c->gameObject->GetComponent<ParticleSystem>()->isPlaying();
        return n;
    };
    EXPECT_EQ(playing(shop().iskenceUpgradeEffectParent), 0) << "effects wait 0.2 s";
    Advance(0.2);
    EXPECT_EQ(playing(shop().iskenceUpgradeEffectParent), 2);
    EXPECT_EQ(playing(shop().masaUpgradeEffectParent), 0);

    // Decor uses the upgrade view, so this purchase also shows that the camera leaves the torture
    // view for another line.
    shop().UnlockNextDecor();
    EXPECT_EQ(views().targeT, upgradeView->transform());
    Advance(0.4);
    ExpectNear(camera()->position(), kUpgradePos);
}

TEST_F(Purchase, ASecondRequestDuringTheAnimationIsIgnored) {
    GameConst::coin = 1000;
    Launch();
    shop().UnlockNextFurniture();
    Advance(0.1);
    shop().UnlockNextFurniture();
    // A grant from an ad is refused during the animation as well, not just a second coin purchase.
    // Only the first request counts, so 1000 coins become 990.
    shop().UpgradeAfterADS(0);
    Advance(1);
    EXPECT_EQ(shop().furnishingIndex, 1);
    EXPECT_EQ(Coins(), 990);
    shop().UnlockNextFurniture();
    Advance(0.5);
    EXPECT_EQ(shop().furnishingIndex, 2) << "accepted again once the animation ended";
    EXPECT_EQ(Coins(), 940);
}

// Each request is affordable alone with 50 coins, but together they cost 60. If both went through,
// the balance would end at -10; the furniture, asked for first, takes it all and decor stays at
// level 0.
TEST_F(Purchase, PurchasesOfTwoLinesAtOnceNeverSpendMoreThanTheBalance) {
    GameConst::coin = 50;
    KeyValueStore::Default().Set("furnishingindex", 1);  // next costs 50; decor's next costs 10
    Launch();
    shop().UnlockNextFurniture();
    shop().UnlockNextDecor();
    Advance(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(shop().furnishingIndex, 2);
    EXPECT_EQ(shop().decorIndex, 0);
}

TEST_F(Purchase, AnAdOnlyItemRequestsItsViewAndIsGrantedWithoutCoins) {
    withAdService = true;
    GameConst::coin = 500;
    // The flag at index 1 marks the next decor item. The player has 500 coins and the item costs
    // 10, so an unchanged balance shows that the view paid for it, not a lack of coins.
    Launch([](UnlockManager& m) { m.decorPricesADS = {0, 1, 0, 0, 0}; });
    shop().SetCanvas();
    EXPECT_TRUE(Shown(shop().decorADSpanel));
    EXPECT_FALSE(Shown(shop().decorcolorpanel));
    EXPECT_EQ(shop().decorpricetext->text, "10") << "the coin price shows too";

    shop().UnlockNextDecor();
    ASSERT_NE(AdsManagerKrimble::Instance, nullptr);
    EXPECT_EQ(AdsManagerKrimble::Instance->currentRw, "upgradedecor");
    Advance(1);
    EXPECT_EQ(shop().decorIndex, 0) << "nothing until the view is displayed";
    EXPECT_EQ(Coins(), 500);

    // The argument picks the line: 0 is furniture, 1 decor, 2 tables.
    shop().UpgradeAfterADS(1);  // what the ad service calls at the display
    Advance(0.5);
    EXPECT_EQ(shop().decorIndex, 1);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(Stored("decorindex"), 1);
}

TEST_F(Purchase, GrantsThatMustNotRaiseALevelDoNothing) {
    KeyValueStore::Default().Set("tortureindex", 4);  // the last table
    Launch();
    // 3 and -1 name no line, and 2 names the tables, which already stand at their last index, 4.
    // None of them may change a level or the store.
    for (int index : {3, -1, 2}) shop().UpgradeAfterADS(index);
    Advance(1);
    EXPECT_EQ(shop().furnishingIndex, 0);
    EXPECT_EQ(shop().decorIndex, 0);
    EXPECT_EQ(shop().tortureIndex, 4);
    EXPECT_EQ(Stored("tortureindex"), 4);
}

TEST_F(Purchase, AtTheMaximumBeforeAnyPanelRefreshABuyDoesNothing) {
    GameConst::coin = 5000;
    KeyValueStore::Default().Set("decorindex", 4);
    Launch();
    // decormax is still false although the stored level is the last one, so the purchase cannot
    // rely on that flag and has to be stopped by the level itself.
    ASSERT_FALSE(shop().decormax) << "not yet refreshed";
    shop().UnlockNextDecor();
    Advance(1);
    EXPECT_EQ(shop().decorIndex, 4);
    EXPECT_EQ(Coins(), 5000);
}

TEST_F(Purchase, TheTestKeysAddAndTakeFiftyCoinsInTheUpgradeViewOnly) {
    GameConst::coin = 100;
    Launch();
    Advance(0.6);
    // Holds the key for one frame and releases it for one, so that a following call counts as a
    // new press.
    auto key = [&](const char* k) {
        pointer().KeyDown(k);
        Frame();
        pointer().KeyUp(k);
        Frame();
    };
    key("i");
    key("d");
    EXPECT_EQ(Coins(), 100) << "the office view leaves the coins alone";

    shop().ClosePeople();
    Advance(0.52);
    // The keys work only with the panel open, so the checks below would mean nothing if it had not
    // appeared.
    ASSERT_TRUE(shop().upgradePanel->activeSelf());
    pointer().KeyDown("i");
    Frame();
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(shop().denemelikcointext->text, "100") << "the label is written before the key is read";
    pointer().KeyUp("i");
    pointer().KeyDown("d");
    Frame();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(shop().denemelikcointext->text, "150");
    Frame();
    EXPECT_EQ(shop().denemelikcointext->text, "100");
    pointer().KeyUp("d");
    Frame();

    // The balance stays within nothing and the largest count.
    struct Case {
        int before;
        const char* k;
        int after;
    };
    // 30 less 50 would be -20 and stops at 0. The largest int less 10, plus 50, would overflow and
    // stops at the largest int. The other two start at a limit and must stay there.
    for (const Case& c : {Case{30, "d", 0}, Case{0, "d", 0}, Case{std::numeric_limits<int>::max() - 10, "i",
                                                                  std::numeric_limits<int>::max()},
                          Case{std::numeric_limits<int>::max(), "i", std::numeric_limits<int>::max()}}) {
        GameConst::coin = c.before;
        key(c.k);
        EXPECT_EQ(Coins(), c.after) << c.k << " from " << c.before;
    }
}

}  // namespace
}  // namespace krimble::test
