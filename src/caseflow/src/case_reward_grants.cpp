// What the case's rewarded views grant: the special mission, the prize item, the five-fold fee,
// a skipped case and free coins.

#include "caseflow/krimble_manager.h"
#include "platform/core/engine.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"
#include "services/ads_manager_krimble.h"
#include "services/reward_routes.h"

#include <algorithm>
#include <climits>

namespace krimble {

void KrimbleManager::RegisterRewardGrants() {
    namespace rr = reward_route;
    AdsManagerKrimble::RegisterGrant(rr::kSpecialDuty, [](const RewardView& view) {
        if (!view.OwnerPresent(instance, "KrimbleManager")) return;
        instance->AcceptOzelGorevAfterRW();
        view.Granted();
    });
    AdsManagerKrimble::RegisterGrant(rr::kGetPrizeItem, [](const RewardView& view) {
        if (!view.OwnerPresent(instance, "KrimbleManager")) return;
        view.Granted();
        instance->OnGetPrizeItemSuccess();
    });
    AdsManagerKrimble::RegisterGrant(rr::kX5, [](const RewardView& view) {
        view.Granted();
        // The result panel stays under the ad until it closes: nothing on it may pay again.
        if (instance) instance->resultTaken_ = instance->feePaid_ = true;
        // Widened and capped: a stored balance near the top must not wrap around.
        const long long coins = static_cast<long long>(GameConst::coin) + 5LL * GameConst::currentMusteriFiyat;
        KeyValueStore::Batch payout;
        GameConst::coin = static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX));
        // The five-fold payout replaces the fee the win left unpaid.
        GameConst::unpaidFee = 0;
        // The next case, where the five-fold coins count up, comes once the ad has closed.
        AdsManagerKrimble::WhenAdClosed([] { SceneManager::ReloadActive(); });
    });
    AdsManagerKrimble::RegisterGrant(rr::kSkipCase, [](const RewardView& view) {
        if (!view.OwnerPresent(instance, "KrimbleManager")) return;
        view.Granted();
        instance->SkipCaseAfterRW();
    });
    AdsManagerKrimble::RegisterGrant(rr::kFreeCoin, [](const RewardView& view) {
        if (!view.OwnerPresent(instance, "KrimbleManager")) return;
        view.Granted();
        instance->AfterFreeCoinADS();
    });
}

}  // namespace krimble
