// The interstitial placement: requests, the wait for a ready ad, and the SDK's callbacks.

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/sdk/sdk_module.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"

namespace krimble {

// May run more than once: the flag keeps the handlers to one subscription each, without which one
// closed ad would be reported twice, while the load is requested on every call. The flag also
// gates LoadInterstitial and IsIntersitialReady, so it has to be set before the load below.
void AdsManagerKrimble::InitializeInterstitialAds() {
    if (!interstitialSubscribed_) {
        interstitialSubscribed_ = true;
        AdUnitEvents& e = SdkModule::Ads().interstitial;
        e.loaded.Subscribe([this](const std::string& unit) { OnInterstitialLoadedEvent(unit); }, this);
        e.loadFailed.Subscribe([this](const std::string& unit, AdError err) { OnInterstitialFailedEvent(unit, err); },
                               this);
        e.displayFailed.Subscribe(
            [this](const std::string& unit, AdError err) { InterstitialFailedToDisplayEvent(unit, err); }, this);
        e.displayed.Subscribe([this](const std::string& unit) { InterstitialDisplayed(unit); }, this);
        e.hidden.Subscribe([this](const std::string& unit) { OnInterstitialDismissedEvent(unit); }, this);
    }
    LoadInterstitial();
}

void AdsManagerKrimble::ShowIntersitial() {
    if (adUp_) return;
    // A new request replaces the pending wait, so two polling loops never run side by side.
    if (checkInterstitialHandle_) {
        StopSequence(checkInterstitialHandle_);
        checkInterstitialHandle_ = {};
    }
    if (IsIntersitialReady()) {
        // Marked before Show: if the SDK reported a display failure from inside the call, marking
        // afterwards would leave the ad flagged as up.
        AdUp();
        SdkModule::Ads().Show(AdFormat::INTERSTITIAL, interstitialAdUnitId);
        return;
    }
    Log::Info("Interstitial is not ready.");
    checkInterstitialHandle_ = StartSequence(CheckInterstitial());
}

// Requests a load, then checks two seconds later, and repeats until ready: an ad that arrives
// after 3 s ends the loop at 4 s.
Sequence AdsManagerKrimble::CheckInterstitial() {
    // The ad it waits for is left loaded for the next request, never shown from here.
    for (;;) {
        LoadInterstitial();
        co_await Wait(2.f);
        if (IsIntersitialReady()) co_return;
    }
}

bool AdsManagerKrimble::IsIntersitialReady() {
    return interstitialSubscribed_ && SdkModule::Ads().IsReady(AdFormat::INTERSTITIAL, interstitialAdUnitId);
}

void AdsManagerKrimble::LoadInterstitial() {
    if (interstitialSubscribed_ && !interstitialAdUnitId.empty())
        SdkModule::Ads().Load(AdFormat::INTERSTITIAL, interstitialAdUnitId);
}

void AdsManagerKrimble::LoadIntersitial() { LoadInterstitial(); }

void AdsManagerKrimble::OnInterstitialLoadedEvent(const std::string&) {}

// Retries by name after two seconds, with no limit on attempts; the string must match the name
// bound in Describe.
void AdsManagerKrimble::OnInterstitialFailedEvent(const std::string&, AdError) { Invoke("LoadInterstitial", 2.f); }

// No close follows a failed display, so AdDown here releases whatever WhenAdClosed queued.
void AdsManagerKrimble::InterstitialFailedToDisplayEvent(const std::string&, AdError) {
    AdDown();
    LoadInterstitial();
}

void AdsManagerKrimble::InterstitialDisplayed(const std::string&) { Audio::Play("ad_start_whoosh"); }

// AdDown comes last because the callbacks it runs may request another ad; by then the closed view
// is reported and its replacement requested.
void AdsManagerKrimble::OnInterstitialDismissedEvent(const std::string&) {
    Audio::Play("ad_end_whoosh");
    OrvAnalytics::OnShowinterstitial();
    LoadInterstitial();
    AdDown();
}

}  // namespace krimble
