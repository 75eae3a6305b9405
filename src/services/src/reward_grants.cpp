// What a displayed rewarded view grants: the route in progress names the Part that pays.

#include "caseflow/krimble_manager.h"
#include "office/unlock_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"
#include "services/reward_routes.h"
#include "suspect/touch_manager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace krimble {
namespace {

/// Whether the component that pays for `route` is in the scene; when it is not, one error line
/// says so and the route grants nothing (no completion is reported for it either).
bool OwnerPresent(const Component* owner, std::string_view route, std::string_view ownerType) {
    if (owner) return true;
    Log::Error("rewarded view \"{}\": no {} in the scene; nothing granted", route, ownerType);
    return false;
}

/// Every grant passes here: the completion report, and the audit when one listens.
void Granted(const std::string& route) {
    OrvAnalytics::OnRWComplete(route);
    if (AdsManagerKrimble::grantObserver) AdsManagerKrimble::grantObserver(route);
}

}  // namespace

void AdsManagerKrimble::OnRewardedAdDisplayedEvent(const std::string&) {
    LoadRewardedAd();
    {
        // Whatever a grant stores (coins, a tool and its selection, the unpaid fee) is one
        // transaction: after a kill all of it is stored or none.
        KeyValueStore::Batch grant;
        GrantCurrentRoute();
    }
    currentRw.clear();
}

// The grant is made when the view starts, not when the reward is reported earned: a view the
// player closes early still pays.
void AdsManagerKrimble::GrantCurrentRoute() {
    namespace rr = reward_route;
    // A copy: a grant may request another view, which sets currentRw again.
    const std::string route = currentRw;

    if (route == rr::kUpgradeFurniture || route == rr::kUpgradeDecor || route == rr::kUpgradeTorture) {
        if (!OwnerPresent(UnlockManager::_instance, route, "UnlockManager")) return;
        const int line = route == rr::kUpgradeFurniture ? 0 : route == rr::kUpgradeDecor ? 1 : 2;
        UnlockManager::_instance->UpgradeAfterADS(line);
        Granted(route);
    } else if (route == rr::kSpecialDuty) {
        if (!OwnerPresent(KrimbleManager::instance, route, "KrimbleManager")) return;
        KrimbleManager::instance->AcceptOzelGorevAfterRW();
        Granted(route);
    } else if (route == rr::kTools) {
        const int tool = currentIndex;
        // The unlock is what the player watched for; it is kept even without a tool bar to
        // select it on.
        GameConst::SetUnlocked(tool, 1);
        if (OwnerPresent(TouchManager::instance, route, "TouchManager")) TouchManager::instance->SetSilah(tool);
        Granted(route + std::to_string(tool));
    } else if (route == rr::kGetPrizeItem) {
        if (!OwnerPresent(KrimbleManager::instance, route, "KrimbleManager")) return;
        Granted(route);
        KrimbleManager::instance->OnGetPrizeItemSuccess();
    } else if (route == rr::kX5) {
        Granted(route);
        // Widened and capped: a stored balance near the top must not wrap around.
        const long long coins = static_cast<long long>(GameConst::coin) + 5LL * GameConst::currentMusteriFiyat;
        GameConst::coin = static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX));
        // The five-fold payout replaces the fee the win left unpaid.
        GameConst::unpaidFee = 0;
        SceneManager::ReloadActive();
    } else if (route == rr::kSkipCase) {
        if (!OwnerPresent(KrimbleManager::instance, route, "KrimbleManager")) return;
        Granted(route);
        KrimbleManager::instance->SkipCaseAfterRW();
    } else if (route == rr::kFreeCoin) {
        if (!OwnerPresent(KrimbleManager::instance, route, "KrimbleManager")) return;
        Granted(route);
        KrimbleManager::instance->AfterFreeCoinADS();
    }
}

}  // namespace krimble
