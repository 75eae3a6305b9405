#pragma once
// The deployment's ad account: the SDK key and the three ad unit identifiers. They belong to
// the publisher, never to the code: they come from the environment or from settings.json in
// the data folder, and no log line, analytics line or file of ours ever holds their values.
//
// settings.json keys          environment (wins when set and not empty)
//   "ad_sdk_key"                KRIMBLE_AD_SDK_KEY
//   "ad_interstitial_unit"      KRIMBLE_AD_INTERSTITIAL_UNIT
//   "ad_rewarded_unit"          KRIMBLE_AD_REWARDED_UNIT
//   "ad_banner_unit"            KRIMBLE_AD_BANNER_UNIT

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace krimble {

class Settings;

/// One deployment value and where it came from ("KRIMBLE_AD_SDK_KEY", ".../settings.json").
struct DeploymentValue {
    std::string value;
    std::string source;
    bool set() const { return !value.empty(); }
};

struct AdSettings {
    DeploymentValue sdkKey;
    DeploymentValue interstitialUnit;
    DeploymentValue rewardedUnit;
    DeploymentValue bannerUnit;

    /// Reads the environment (through `env`, std::getenv by default) over the settings file.
    /// A value of the wrong form gives one warning naming the setting and its source, not the
    /// value, and is left unset. Logs one info line saying which values are set and from where.
    static AdSettings Load(const std::string& settingsPath,
                           const std::function<const char*(const char*)>& env = {});
    /// As Load, from settings already read (`settingsName` names them in log lines).
    static AdSettings From(const Settings& file, std::string_view settingsName,
                           const std::function<const char*(const char*)>& env = {});
    /// A made-up account of the deployment's form, built in: the stand-in network needs a
    /// well-formed key before it starts, and no real network would take this one. Scripts ask
    /// for it (`ads account test`); the desktop game plays its test ads without a deployment key.
    static AdSettings TestAccount();
};

/// 86 characters of letters, digits, '_' and '-'.
bool IsWellFormedSdkKey(std::string_view key);
/// 16 lower-case hexadecimal digits.
bool IsWellFormedAdUnit(std::string_view unit);

}  // namespace krimble
