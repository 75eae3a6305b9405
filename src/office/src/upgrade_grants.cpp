// What a rewarded view of an upgrade route grants: the next upgrade of its line.

#include "office/unlock_manager.h"
#include "services/ads_manager_krimble.h"
#include "services/reward_routes.h"

namespace krimble {

void UnlockManager::RegisterRewardGrants() {
    namespace rr = reward_route;
    const std::string_view lines[] = {rr::kUpgradeFurniture, rr::kUpgradeDecor, rr::kUpgradeTorture};
    for (int line = 0; line < 3; ++line)
        AdsManagerKrimble::RegisterGrant(lines[line], [line](const RewardView& view) {
            if (!view.OwnerPresent(_instance, "UnlockManager")) return;
            _instance->UpgradeAfterADS(line);
            view.Granted();
        });
}

}  // namespace krimble
