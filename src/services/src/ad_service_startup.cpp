// The ad service's start-up: one instance for the run, the SDK's initialisation, the
// placements it sets up and the remote settings it reads.

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/manager_slot.h"
#include "platform/core/time.h"
#include "platform/sdk/sdk_module.h"
#include "services/ads_manager_krimble.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace krimble {
namespace {

/// A decimal integer with optional surrounding white space and sign, as remote values are
/// written; nullopt for anything else, out-of-range values included.
std::optional<int> ParseDecimal(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    const bool plus = text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && (text.front() < '0' || text.front() > '9'))) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The remote variable `name` as an integer; a value that is not one is reported once here.
std::optional<int> RemoteInteger(std::string_view name) {
    const std::string text = SdkModule::Ads().GetRemoteString(name, "0");
    const std::optional<int> value = ParseDecimal(text);
    if (!value) Log::Warning("remote variable \"{}\" is not a decimal integer; the remote settings stop here", name);
    return value;
}

}  // namespace

void AdsManagerKrimble::Awake() {
    if (Instance && Instance != this) {
        Destroy(gameObject());
        return;
    }
    PublishSlot(Instance, *this);
    LetsGo();
}

void AdsManagerKrimble::OnDestroy() {
    ClearSlot(Instance, *this);
}

void AdsManagerKrimble::LetsGo() {
    RemoteDelayTime = 3000;
    RemoteMinLevel = 0;
    DontDestroyOnLoad(gameObject());
    Log::Info("is ready.");

    SdkModule& sdk = SdkModule::Get();
    AdNetwork& ads = sdk.ads();
    ads.initialized.Subscribe([this] { OnSdkInitialized(); }, this);
    if (Application::internetReachability() != Application::Reachability::NOT_REACHABLE)
        ads.initialized.Subscribe([this] { ReadRemoteSettings(); }, this);

    const AdSettings& settings = sdk.adSettings();
    sdkKey = settings.sdkKey.value;
    interstitialAdUnitId = settings.interstitialUnit.value;
    rewardedAdUnitId = settings.rewardedUnit.value;
    bannerAdUnitId = settings.bannerUnit.value;
    // Without a key the network gives its own warning and stays off; a key without units would
    // leave those placements retrying loads forever, so they stay off too, said once here.
    if (settings.sdkKey.set()) {
        std::string missing;
        for (const auto& [unit, name] : {std::pair{&settings.interstitialUnit, "interstitial"},
                                         std::pair{&settings.rewardedUnit, "rewarded"},
                                         std::pair{&settings.bannerUnit, "banner"}})
            if (!unit->set()) missing += (missing.empty() ? "" : ", ") + std::string(name);
        if (!missing.empty()) Log::Warning("ads: no ad unit set for: {}; those placements stay off", missing);
    }
    ads.SetSdkKey(sdkKey);
    ads.Initialize();
}

void AdsManagerKrimble::OnSdkInitialized() {
    if (sdkState == SdkState::Integration) return;
    InitializeRewardedAds();
    InitializeInterstitialAds();
    InitializeBannerAds();
    if (sdkState == SdkState::Test) SdkModule::Ads().ShowMediationDebugger();
}

void AdsManagerKrimble::ReadRemoteSettings() {
    const std::optional<int> delay = RemoteInteger("interstitial_timer");
    if (!delay) return;
    RemoteDelayTime = static_cast<float>(*delay);
    Log::Info("interstitial_delay{}", RemoteDelayTime);

    const std::optional<int> minLevel = RemoteInteger("min_level_interstitial");
    if (!minLevel) return;
    RemoteMinLevel = static_cast<float>(*minLevel);
    Log::Info("min_level{}", RemoteMinLevel);

    // Read for its check only: nothing uses the value.
    RemoteInteger("skin_popup_freq");
}

void AdsManagerKrimble::InitializeBannerAds() {
    if (bannerAdUnitId.empty()) return;
    AdNetwork& ads = SdkModule::Ads();
    ads.CreateBanner(bannerAdUnitId, BannerPosition::TOP_CENTER);
    ads.SetBannerBackgroundColor(bannerAdUnitId, Color::Clear());
}

void AdsManagerKrimble::InitializeAndLoadBanner() { InitializeBannerAds(); }

void AdsManagerKrimble::ShowBanner() {
    if (!bannerAdUnitId.empty()) SdkModule::Ads().ShowBanner(bannerAdUnitId);
}

void AdsManagerKrimble::HideBanner() {
    if (!bannerAdUnitId.empty()) SdkModule::Ads().HideBanner(bannerAdUnitId);
}

}  // namespace krimble
