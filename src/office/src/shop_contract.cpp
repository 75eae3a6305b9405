// What the upgrade shop needs the scene to hold, checked at load.

#include "office/unlock_manager.h"
#include "platform/core/game_object.h"
#include "platform/tween/scene_tween.h"

#include <string>

namespace krimble {
namespace {

// Stops at the first tween whose id matches; an object without scene tweens gives false.
bool HasSceneTween(const GameObject* o, std::string_view id) {
    for (const SceneTween* t : o->GetComponents<SceneTween>())
        if (t->id == id) return true;
    return false;
}

// Checks one upgrade line against its price table, whose length sets the minimum for both the ad
// table and the item parent. Extra entries or children are accepted.
void CheckLine(const UnlockManager& self, ContractReport& report, const std::vector<float>& prices,
               const char* pricesName, const std::vector<float>& ads, const char* adsName, const GameObject* parent,
               const char* parentName) {
    const std::size_t levels = prices.size();
    // This test does not return, so a short ad table and a bad parent are both reported in one
    // pass. Five prices with an empty ad table report 0 entries against 5.
    if (ads.size() < levels)
        report.Problem(self, adsName,
                       "has " + std::to_string(ads.size()) + " entries; " + pricesName + " needs at least " +
                           std::to_string(levels));
    if (!parent) {
        report.Problem(self, parentName, "is not set; it must hold one item per entry of " + std::string(pricesName));
        // The child count below dereferences the parent, so a missing one must end the check here.
        return;
    }
    const int children = parent->transform()->childCount();
    if (static_cast<std::size_t>(children) < levels)
        report.Problem(self, parentName,
                       parent->Path() + " has " + std::to_string(children) + " items; " + pricesName + " needs " +
                           std::to_string(levels));
}

}  // namespace

void UnlockManager::CheckContract(ContractReport& report) const {
    CheckLine(*this, report, furnishingsPrices, "furnishingsPrices", furnishingsPricesADS, "furnishingsPricesADS",
              furnishingParent, "furnishingParent");
    CheckLine(*this, report, decorPrices, "decorPrices", decorPricesADS, "decorPricesADS", decorParent, "decorParent");
    CheckLine(*this, report, torturePrices, "torturePrices", torturePricesADS, "torturePricesADS", tortureParent,
              "tortureParent");
    // A null parent was already reported by CheckLine, so it is only skipped here. The loop visits
    // every child, including those beyond the number of prices.
    if (furnishingParent)
        for (const Transform* item : furnishingParent->transform()->children())
            if (item->childCount() < 2)
                report.Problem(*this, "furnishingParent",
                               item->gameObject->Path() + " needs two parts (children 0 and 1)");
    if (decorParent)
        for (const Transform* item : decorParent->transform()->children()) {
            if (item->childCount() < 1)
                report.Problem(*this, "decorParent", item->gameObject->Path() + " needs a part (child 0) to pop in");
            // Tested apart from the child count, so an item lacking both a part and the tween
            // yields two problems.
            if (!HasSceneTween(item->gameObject, "closedecor"))
                report.Problem(*this, "decorParent", item->gameObject->Path() + " has no SceneTween \"closedecor\"");
        }
}

}  // namespace krimble
