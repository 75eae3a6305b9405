// What a displayed rewarded view grants: the route in progress names the game part that pays,
// which registered its grant at start-up.

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"

#include <map>
#include <string>
#include <string_view>

namespace krimble {
namespace {

std::map<std::string, RewardGrant, std::less<>>& Grants() {
    static std::map<std::string, RewardGrant, std::less<>> grants;
    return grants;
}

}  // namespace

bool RewardView::OwnerPresent(const Component* owner, std::string_view ownerType) const {
    if (owner) return true;
    Log::Error("rewarded view \"{}\": no {} in the scene; nothing granted", route, ownerType);
    return false;
}

// Every grant passes here: the completion report, and the audit when one listens.
void RewardView::Granted(std::string_view suffix) const {
    const std::string what = route + std::string(suffix);
    OrvAnalytics::OnRWComplete(what);
    if (AdsManagerKrimble::grantObserver) AdsManagerKrimble::grantObserver(what);
}

void AdsManagerKrimble::RegisterGrant(std::string_view route, RewardGrant grant) {
    Grants()[std::string(route)] = std::move(grant);
}

void AdsManagerKrimble::OnRewardedAdDisplayedEvent(const std::string&) {
    Audio::Play("ad_start_whoosh");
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
    // A copy: a grant may request another view, which sets currentRw again.
    const RewardView view{currentRw, currentIndex};
    const auto it = Grants().find(view.route);
    if (it == Grants().end()) return;
    const RewardGrant grant = it->second;  // a grant may register grants
    grant(view);
}

}  // namespace krimble
