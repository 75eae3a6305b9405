/*
 * Binds the members of UnlockManager to string names through Reflect: the shared instance first,
 * then data and widgets, then the operations reachable by name. Other shop code works on the same
 * members through LineOf, which gathers one line's fields into an UpgradeLine. The three lines
 * repeat one pattern, so a field added to one line for that shape needs its counterpart in the
 * other two and in LineOf.
 */
#include "office/unlock_manager.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace krimble {

void UnlockManager::Describe(Reflect& r) {
    // Held by the class, not by an object: the reward grants and UpgradeItemIcon find the shop
    // through it, and both do nothing while it is null.
    r.ClassField("_instance", _instance);
    r.Field("denemelikcointext", denemelikcointext);
    r.Field("detective", detective);
    r.Field("customer", customer);
    r.Field("upgradePanel", upgradePanel);
    r.Field("tapToPlayPanel", tapToPlayPanel);
    r.Field("upgradeMarketBt", upgradeMarketBt);
    r.Field("furnituremax", furnituremax);
    r.Field("decormax", decormax);
    r.Field("torturemax", torturemax);
    // These three become the punch objects of an UpgradeLine. The item children hang under
    // furnishingParent, decorParent and tortureParent instead.
    r.Field("furnitureparentobject", furnitureparentobject);
    r.Field("decorparentobject", decorparentobject);
    r.Field("tortureparentobject", tortureparentobject);
    r.Field("furniturepricetext", furniturepricetext);
    r.Field("furnitureleveltext", furnitureleveltext);
    r.Field("decorpricetext", decorpricetext);
    r.Field("decorleveltext", decorleveltext);
    r.Field("torturepricetext", torturepricetext);
    r.Field("tortureleveltext", tortureleveltext);
    r.Field("furniturecolorpanel", furniturecolorpanel);
    r.Field("decorcolorpanel", decorcolorpanel);
    r.Field("torturecolorpanel", torturecolorpanel);
    r.Field("furnitureADSpanel", furnitureADSpanel);
    r.Field("decorADSpanel", decorADSpanel);
    r.Field("tortureADSpanel", tortureADSpanel);
    // A position in a price list is an item number, so four prices give levels 0 to 3. The ADS
    // list beside it marks a view-only item with exactly 1: with {0, 0, 1}, item 2 takes a
    // rewarded view and item 3, past the end, costs coins.
    r.Field("furnishingsPrices", furnishingsPrices);
    r.Field("furnishingsPricesADS", furnishingsPricesADS);
    r.Field("decorPrices", decorPrices);
    r.Field("decorPricesADS", decorPricesADS);
    r.Field("torturePrices", torturePrices);
    r.Field("torturePricesADS", torturePricesADS);
    // The index is the line's level and also the number of the child shown under its parent, so
    // the children must stand in price order.
    r.Field("furnishingIndex", furnishingIndex);
    r.Field("furnishingParent", furnishingParent);
    r.Field("decorIndex", decorIndex);
    r.Field("decorParent", decorParent);
    r.Field("tortureIndex", tortureIndex);
    r.Field("tortureParent", tortureParent);
    // LineOf pairs masa with furniture, iskence with the tables and dekor with decor.
    r.Field("masaUpgradeEffectParent", masaUpgradeEffectParent);
    r.Field("iskenceUpgradeEffectParent", iskenceUpgradeEffectParent);
    r.Field("dekorUpgradeEffectParent", dekorUpgradeEffectParent);
    r.Field("dialogBackGround", dialogBackGround);
    r.Field("dialogText", dialogText);
    r.Field("dialogFiyatText", dialogFiyatText);
    r.Field("dialogActive", dialogActive);

    r.Method("ShowDialog", &UnlockManager::ShowDialog);
    r.Method("HideDialog", &UnlockManager::HideDialog);
    r.Method("OnOpenUpgrade", &UnlockManager::OnOpenUpgrade);
    r.Method("OnOffUpgrade", &UnlockManager::OnOffUpgrade);
    r.Method("OpenPeople", &UnlockManager::OpenPeople);
    r.Method("ClosePeople", &UnlockManager::ClosePeople);
    r.Method("UnlockNextFurniture", &UnlockManager::UnlockNextFurniture);
    r.Method("UnlockNextDecor", &UnlockManager::UnlockNextDecor);
    r.Method("UnlockNextTortune", &UnlockManager::UnlockNextTortune);
    r.Method("UpgradeAfterADS", &UnlockManager::UpgradeAfterADS);
    r.Method("SetCanvas", &UnlockManager::SetCanvas);
    r.Method("PrefChecks", &UnlockManager::PrefChecks);
    r.Method("OpenReleatedObjects", &UnlockManager::OpenReleatedObjects);
    r.Method("OpenReleatedFurnishings", &UnlockManager::OpenReleatedFurnishings);
    r.Method("OpenReleatedDecors", &UnlockManager::OpenReleatedDecors);
    r.Method("OpenTortureTables", &UnlockManager::OpenTortureTables);
    r.Method("CloseFurnishings", &UnlockManager::CloseFurnishings);
    r.Method("CloseDecors", &UnlockManager::CloseDecors);
    r.Method("CloseTortureTables", &UnlockManager::CloseTortureTables);
    // LineOf repeats these three names as effectMethod strings, so a rename must be made there
    // too.
    r.Method("GetMasaEfekt", &UnlockManager::GetMasaEfekt);
    r.Method("GetDekorEfekt", &UnlockManager::GetDekorEfekt);
    r.Method("GetISkenceEfekt", &UnlockManager::GetISkenceEfekt);
}

}  // namespace krimble
