// Operations not built yet; each moves to its behaviour's file when it is.
#include "services/ads_manager_krimble.h"

namespace krimble {

// Leaves Instance unchanged, so code that goes through that pointer has to allow for null.
void AdsManagerKrimble::Awake() {}
void AdsManagerKrimble::LetsGo() {}
void AdsManagerKrimble::OnSdkInitialized() {}
void AdsManagerKrimble::ReadRemoteSettings() {}
void AdsManagerKrimble::InitializeRewardedAds() {}
void AdsManagerKrimble::InitializeInterstitialAds() {}
void AdsManagerKrimble::InitializeBannerAds() {}
void AdsManagerKrimble::InitializeAndLoadBanner() {}
void AdsManagerKrimble::ShowBanner() {}
void AdsManagerKrimble::HideBanner() {}
// The parameters are unnamed because the body reads neither; currentRw and currentIndex keep their
// values.
void AdsManagerKrimble::ShowRewarded(const std::string&, int) {}
void AdsManagerKrimble::ShowIntersitial() {}
// Constant false, so a caller that asks first takes its path for no ad, whatever the SDK holds.
bool AdsManagerKrimble::IsIntersitialReady() { return false; }
bool AdsManagerKrimble::IsRewardedAdReady() { return false; }
void AdsManagerKrimble::LoadInterstitial() {}
// One letter apart from the function above, yet separate: a change to one does not reach the
// other.
void AdsManagerKrimble::LoadIntersitial() {}
void AdsManagerKrimble::LoadRewardedAd() {}
// The co_return makes this a coroutine; without it the body would have to build and return a
// Sequence itself. It has no wait, so it ends as soon as it runs.
Sequence AdsManagerKrimble::CheckInterstitial() { co_return; }
void AdsManagerKrimble::OnInterstitialLoadedEvent(const std::string&) {}
void AdsManagerKrimble::OnInterstitialFailedEvent(const std::string&, AdError) {}
void AdsManagerKrimble::InterstitialFailedToDisplayEvent(const std::string&, AdError) {}
void AdsManagerKrimble::InterstitialDisplayed(const std::string&) {}
void AdsManagerKrimble::OnInterstitialDismissedEvent(const std::string&) {}
void AdsManagerKrimble::OnRewardedAdLoadedEvent(const std::string&) {}
void AdsManagerKrimble::OnRewardedAdFailedEvent(const std::string&, AdError) {}
void AdsManagerKrimble::OnRewardedAdFailedToDisplayEvent(const std::string&, AdError) {}
// Neither reads nor clears currentRw, so no route is granted from here.
void AdsManagerKrimble::OnRewardedAdDisplayedEvent(const std::string&) {}
void AdsManagerKrimble::OnRewardedAdClickedEvent(const std::string&) {}
void AdsManagerKrimble::OnRewardedAdDismissedEvent(const std::string&) {}
void AdsManagerKrimble::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {}

}  // namespace krimble
