#include "services/ads_manager_krimble.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace krimble {

namespace {
// A multicast has no reflected form, so a new launch drops its subscribers here.
[[maybe_unused]] const bool kReceiveRewardResets = (Process::OnRelaunch([] { AdsManagerKrimble::OnReceiveReward.Clear(); }), true);
}  // namespace

// The key and the ad unit identifiers are deployment values: none of them is reflected, so no
// scene file, print or state dump can carry them.
void AdsManagerKrimble::Describe(Reflect& r) {
    r.Field("currentRw", currentRw);
    r.Field("currentIndex", currentIndex);
    r.ClassField("Instance", Instance);
    r.Field("sdkState", sdkState);
    r.Field("RemoteDelayTime", RemoteDelayTime);
    r.Field("RemoteMinLevel", RemoteMinLevel);

    r.Method("LetsGo", &AdsManagerKrimble::LetsGo);
    r.Method("OnSdkInitialized", &AdsManagerKrimble::OnSdkInitialized);
    r.Method("ReadRemoteSettings", &AdsManagerKrimble::ReadRemoteSettings);
    r.Method("InitializeRewardedAds", &AdsManagerKrimble::InitializeRewardedAds);
    r.Method("InitializeInterstitialAds", &AdsManagerKrimble::InitializeInterstitialAds);
    r.Method("InitializeBannerAds", &AdsManagerKrimble::InitializeBannerAds);
    r.Method("InitializeAndLoadBanner", &AdsManagerKrimble::InitializeAndLoadBanner);
    r.Method("ShowBanner", &AdsManagerKrimble::ShowBanner);
    r.Method("HideBanner", &AdsManagerKrimble::HideBanner);
    r.Method("ShowIntersitial", &AdsManagerKrimble::ShowIntersitial);
    r.Method("IsIntersitialReady", &AdsManagerKrimble::IsIntersitialReady);
    r.Method("IsRewardedAdReady", &AdsManagerKrimble::IsRewardedAdReady);
    // The delayed reloads after a failed load call these two by name.
    r.Method("LoadInterstitial", &AdsManagerKrimble::LoadInterstitial);
    r.Method("LoadIntersitial", &AdsManagerKrimble::LoadIntersitial);
    r.Method("LoadRewardedAd", &AdsManagerKrimble::LoadRewardedAd);
    r.Method("CheckInterstitial", &AdsManagerKrimble::CheckInterstitial);
    r.Method("OnInterstitialLoadedEvent", &AdsManagerKrimble::OnInterstitialLoadedEvent);
    r.Method("InterstitialDisplayed", &AdsManagerKrimble::InterstitialDisplayed);
    r.Method("OnInterstitialDismissedEvent", &AdsManagerKrimble::OnInterstitialDismissedEvent);
    r.Method("OnRewardedAdLoadedEvent", &AdsManagerKrimble::OnRewardedAdLoadedEvent);
    r.Method("OnRewardedAdDisplayedEvent", &AdsManagerKrimble::OnRewardedAdDisplayedEvent);
    r.Method("OnRewardedAdClickedEvent", &AdsManagerKrimble::OnRewardedAdClickedEvent);
    r.Method("OnRewardedAdDismissedEvent", &AdsManagerKrimble::OnRewardedAdDismissedEvent);
}

}  // namespace krimble
