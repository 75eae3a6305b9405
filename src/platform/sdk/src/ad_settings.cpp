/*
 * Works out the ad SDK key and the ad unit identifiers for a deployment. Load reads the settings
 * file and hands it to From, which walks one table of entries and picks a source for each: the
 * environment first, then the file. The chosen value must pass the entry's form check or the field
 * stays unset. One summary line logs where each value came from, never the value itself.
 */
#include "platform/sdk/ad_settings.h"

#include "platform/core/log.h"
#include "platform/sdk/settings.h"

#include <algorithm>
#include <cstdlib>

namespace krimble {
namespace {

struct Entry {
    // Pointer to member, so one loop in From can fill every field; a new setting needs only a new
    // row in the table.
    DeploymentValue AdSettings::*field;
    const char* fileKey;
    const char* envName;
    const char* label;
    bool (*wellFormed)(std::string_view);
};

constexpr Entry kEntries[] = {
    {&AdSettings::sdkKey, "ad_sdk_key", "KRIMBLE_AD_SDK_KEY", "ad SDK key", &IsWellFormedSdkKey},
    {&AdSettings::interstitialUnit, "ad_interstitial_unit", "KRIMBLE_AD_INTERSTITIAL_UNIT", "interstitial unit",
     &IsWellFormedAdUnit},
    {&AdSettings::rewardedUnit, "ad_rewarded_unit", "KRIMBLE_AD_REWARDED_UNIT", "rewarded unit", &IsWellFormedAdUnit},
    {&AdSettings::bannerUnit, "ad_banner_unit", "KRIMBLE_AD_BANNER_UNIT", "banner unit", &IsWellFormedAdUnit},
};

}  // namespace

bool IsWellFormedSdkKey(std::string_view key) {
    // The length is tested first, so an empty key fails although all_of is true for an empty
    // range.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-';
           });
}

bool IsWellFormedAdUnit(std::string_view unit) {
    return unit.size() == 16 &&
           std::all_of(unit.begin(), unit.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AdSettings AdSettings::TestAccount() {
    AdSettings s;
    const std::string source = "the built-in test account";
    // The prefix has 20 characters, and 20 + 66 = 86 is the length IsWellFormedSdkKey asks for.
    s.sdkKey = {"runner-test-account-" + std::string(66, 'x'), source};
    s.interstitialUnit = {"000000000000000a", source};
    s.rewardedUnit = {"000000000000000b", source};
    s.bannerUnit = {"000000000000000c", source};
    return s;
}

AdSettings AdSettings::Load(const std::string& settingsPath, const std::function<const char*(const char*)>& env) {
    return From(Settings::Load(settingsPath), settingsPath, env);
}

AdSettings AdSettings::From(const Settings& file, std::string_view settingsName,
                            const std::function<const char*(const char*)>& env) {
    AdSettings out;
    std::string summary;
    for (const Entry& e : kEntries) {
        DeploymentValue found;
        // An empty `env` function means the process environment; a caller can pass its own lookup
        // instead.
        const char* fromEnv = env ? env(e.envName) : std::getenv(e.envName);
        // A variable set to the empty string counts as absent, so the file entry still applies.
        if (fromEnv != nullptr && fromEnv[0] != '\0') {
            found = {fromEnv, e.envName};
        } else if (std::optional<std::string> v = file.Get(e.fileKey); v && !v->empty()) {
            found = {std::move(*v), std::string(settingsName) + " \"" + e.fileKey + "\""};
        }
        // The check runs after the source is chosen: an ill-formed environment value leaves the
        // setting unset and does not fall back to the file.
        if (found.set() && !e.wellFormed(found.value)) {
            Log::Warning("{} from {}: not of the expected form; left unset", e.label, found.source);
            found = {};
        }
        if (!summary.empty()) summary += ", ";
        summary += std::string(e.label) + (found.set() ? ": set (" + found.source + ")" : ": not set");
        out.*(e.field) = std::move(found);
    }
    Log::Info("ad settings: {}", summary);
    return out;
}

}  // namespace krimble
