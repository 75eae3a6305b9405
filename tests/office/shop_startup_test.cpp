// What a scene load restores: the level keys, the items of the stored levels, and the rule
// that sells an ad-only item for coins from its second load in a row on.

#include "office_fixture.h"

#include <climits>

namespace krimble::test {
namespace {

using ShopStartup = OfficeScene;

TEST_F(ShopStartup, TheFirstRunStoresTheThreeLevelKeys) {
    Launch();
    for (const char* key : {"furnishingindex", "decorindex", "tortureindex"}) {
        EXPECT_TRUE(KeyValueStore::Default().Has(key)) << key;
        EXPECT_EQ(Stored(key), 0) << key;
    }
}

TEST_F(ShopStartup, OnlyTheItemsOfTheStoredLevelsShow) {
    KeyValueStore& store = KeyValueStore::Default();
    store.Set("furnishingindex", 2);
    store.Set("decorindex", 1);
    store.Set("tortureindex", 3);
    Launch();
    Advance(0.5);
    EXPECT_EQ(shop().furnishingIndex, 2);
    Transform* furniture = shop().furnishingParent->transform();
    for (int i = 0; i < furniture->childCount(); ++i) {
        Transform* item = furniture->GetChild(i);
        EXPECT_EQ(item->gameObject->activeSelf(), i == 2) << "furniture " << i;
        for (int p = 0; p < 2; ++p) EXPECT_EQ(item->GetChild(p)->localScale(), Vector3(1.f)) << i << "." << p;
    }
    Transform* tables = shop().tortureParent->transform();
    for (int i = 0; i < tables->childCount(); ++i)
        EXPECT_EQ(tables->GetChild(i)->localScale(), Vector3(i == 3 ? 1.f : 0.f)) << "table " << i;
    Transform* decor = shop().decorParent->transform()->GetChild(1);
    EXPECT_TRUE(decor->gameObject->activeSelf());
    ExpectNear(decor->GetChild(0)->localScale(), Vector3(1.f), 1e-5f);
}

TEST_F(ShopStartup, APurchaseSwapsTheFurnitureItemAndItsPartsEndWhole) {
    GameConst::coin = 100;
    Launch();
    Advance(0.5);
    shop().UnlockNextFurniture();
    Advance(0.31);
    Transform* furniture = shop().furnishingParent->transform();
    EXPECT_FALSE(furniture->GetChild(0)->gameObject->activeSelf()) << "closed at once";
    EXPECT_FALSE(furniture->GetChild(1)->gameObject->activeSelf()) << "opens after 0.1 s";
    Advance(0.5);
    EXPECT_TRUE(furniture->GetChild(1)->gameObject->activeSelf());
    for (int p = 0; p < 2; ++p) EXPECT_EQ(furniture->GetChild(1)->GetChild(p)->localScale(), Vector3(1.f));
}

TEST_F(ShopStartup, AStoredLevelBeyondTheTableIsReadAsTheLastLevel) {
    KeyValueStore::Default().Set("furnishingindex", 40);
    Launch();
    Advance(0.5);
    EXPECT_EQ(shop().furnishingIndex, 6);
    EXPECT_TRUE(shop().furnishingParent->transform()->GetChild(6)->gameObject->activeSelf());
    EXPECT_EQ(Stored("furnishingindex"), 40) << "the stored value is left for a longer table";
}

TEST_F(ShopStartup, AnAdOnlyItemIsOfferedForAViewOnceThenForCoins) {
    GameConst::coin = 5;
    auto adOnlySecondAndThird = [](UnlockManager& m) { m.furnishingsPricesADS = {0, 1, 1, 0, 0, 0, 0}; };
    Launch(adOnlySecondAndThird);
    shop().SetCanvas();
    EXPECT_EQ(GameConst::upgrade1Ad, 1);
    EXPECT_TRUE(Shown(shop().furnitureADSpanel));

    struct Load {
        int coins;
        int counter;
        bool adOverlay;
        bool dearOverlay;
    };
    // Left unbought: from the second load on it is sold for its coin price.
    const Load loads[] = {{5, 2, false, true}, {10, 3, false, false}};
    for (const Load& l : loads) {
        GameConst::coin = l.coins;
        Reload();
        shop().SetCanvas();
        EXPECT_EQ(GameConst::upgrade1Ad, l.counter);
        EXPECT_EQ(Shown(shop().furnitureADSpanel), l.adOverlay) << l.counter;
        EXPECT_EQ(Shown(shop().furniturecolorpanel), l.dearOverlay) << l.counter;
    }
    shop().UnlockNextFurniture();
    Advance(0.5);
    EXPECT_EQ(shop().furnishingIndex, 1);
    EXPECT_EQ(Coins(), 0);

    // The ad-only item right behind it keeps the counter running, so it too is sold for coins.
    Reload();
    shop().SetCanvas();
    EXPECT_EQ(GameConst::upgrade1Ad, 4);
    EXPECT_FALSE(Shown(shop().furnitureADSpanel));

    // A load whose next item is not ad-only starts the count again.
    KeyValueStore::Default().Set("furnishingindex", 2);
    Reload();
    EXPECT_EQ(GameConst::upgrade1Ad, 0);
}

TEST_F(ShopStartup, AnAdCounterAtTheLargestIntStaysThere) {
    // A store file may hold any count; wrapped, it would offer the item for a view again.
    GameConst::upgrade1Ad = INT_MAX;
    GameConst::coin = 5;
    Launch([](UnlockManager& m) { m.furnishingsPricesADS = {0, 1, 1, 0, 0, 0, 0}; });
    shop().SetCanvas();
    EXPECT_EQ(GameConst::upgrade1Ad, INT_MAX);
    EXPECT_FALSE(Shown(shop().furnitureADSpanel)) << "still sold for coins";
}

}  // namespace
}  // namespace krimble::test
