// The rewarded placement: requests under a reward route, loading, and the SDK's callbacks other
// than the display, which grants (reward_grants.cpp).

#include "effects/notice.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_module.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"
#include "services/reward_routes.h"

#include <algorithm>

namespace krimble {

void AdsManagerKrimble::InitializeRewardedAds() {
    if (!rewardedSubscribed_) {
        rewardedSubscribed_ = true;
        AdUnitEvents& e = SdkModule::Ads().rewarded;
        e.loaded.Subscribe([this](const std::string& unit) { OnRewardedAdLoadedEvent(unit); }, this);
        e.loadFailed.Subscribe([this](const std::string& unit, AdError err) { OnRewardedAdFailedEvent(unit, err); },
                               this);
        e.displayFailed.Subscribe(
            [this](const std::string& unit, AdError err) { OnRewardedAdFailedToDisplayEvent(unit, err); }, this);
        e.displayed.Subscribe([this](const std::string& unit) { OnRewardedAdDisplayedEvent(unit); }, this);
        e.clicked.Subscribe([this](const std::string& unit) { OnRewardedAdClickedEvent(unit); }, this);
        e.hidden.Subscribe([this](const std::string& unit) { OnRewardedAdDismissedEvent(unit); }, this);
        e.rewardReceived.Subscribe(
            [this](const std::string& unit, const AdReward& reward) { OnRewardedAdReceivedRewardEvent(unit, reward); },
            this);
    }
    LoadRewardedAd();
}

void AdsManagerKrimble::ShowRewarded(const std::string& route, int index) {
    // One ad at a time: a request while one is up would take over the route its grant pays.
    if (adUp_) {
        Log::Info("rewarded view \"{}\": an ad is already up; not requested", route);
        return;
    }
    if (route == reward_route::kTools) {
        OrvAnalytics::OnRWStart(route + std::to_string(index));
        currentIndex = index;
    } else if (std::find(reward_route::kRewardRoutes.begin(), reward_route::kRewardRoutes.end(), route) !=
               reward_route::kRewardRoutes.end()) {
        OrvAnalytics::OnRWStart(route);
    }
    // Kept whatever it is: an unknown route then grants nothing and is cleared at the display.
    currentRw = route;

    if (IsRewardedAdReady()) {
        AdUp();
        SdkModule::Ads().Show(AdFormat::REWARDED, rewardedAdUnitId);
        return;
    }
    Log::Info("Rewarded is not ready.");
    // The control that asked keeps its offer: the player may try again once a video is in.
    Notice::Show(kNoVideoNotice);
    LoadRewardedAd();
}

bool AdsManagerKrimble::IsRewardedAdReady() {
    return rewardedSubscribed_ && SdkModule::Ads().IsReady(AdFormat::REWARDED, rewardedAdUnitId);
}

void AdsManagerKrimble::LoadRewardedAd() {
    if (rewardedSubscribed_ && !rewardedAdUnitId.empty()) SdkModule::Ads().Load(AdFormat::REWARDED, rewardedAdUnitId);
}

void AdsManagerKrimble::OnRewardedAdLoadedEvent(const std::string&) {}

void AdsManagerKrimble::OnRewardedAdFailedEvent(const std::string&, AdError) { Invoke("LoadRewardedAd", 2.f); }

void AdsManagerKrimble::OnRewardedAdFailedToDisplayEvent(const std::string&, AdError) {
    Notice::Show(kNoVideoNotice);
    AdDown();
    LoadRewardedAd();
}

void AdsManagerKrimble::OnRewardedAdClickedEvent(const std::string&) {}

void AdsManagerKrimble::OnRewardedAdDismissedEvent(const std::string&) {
    Audio::Play("ad_end_whoosh");
    LoadRewardedAd();
    AdDown();
}

bool AdsManagerKrimble::FullScreenAdUp() { return Instance && Instance->adUp_; }

void AdsManagerKrimble::WhenAdClosed(std::function<void()> show) {
    if (!show) return;
    if (!FullScreenAdUp()) {
        show();
        return;
    }
    Instance->whenClosed_.push_back(std::move(show));
}

void AdsManagerKrimble::AdDown() {
    adUp_ = false;
    // What runs may ask for another ad, which waits for its own close.
    std::vector<std::function<void()>> waiting = std::move(whenClosed_);
    whenClosed_.clear();
    for (auto& show : waiting) {
        if (adUp_) {
            whenClosed_.push_back(std::move(show));
            continue;
        }
        show();
    }
}

void AdsManagerKrimble::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {
    if (!OnReceiveReward.empty()) OnReceiveReward.Invoke();
}

}  // namespace krimble
