#pragma once
// Values shared by every ad network: formats, error codes, rewards, banner positions.

#include <optional>
#include <string>
#include <string_view>

namespace krimble {

/// The full-screen ad formats. Banners have their own calls.
enum class AdFormat { INTERSTITIAL, REWARDED };

/// Why a load or a display failed; the numbers are stable (they reach logs and scripts).
enum class AdError : int {
    NONE = 0,
    NO_FILL = 204,           // the network had no ad for this request
    NOT_INITIALIZED = 1001,  // the SDK has not finished initialising (or has no key)
    NO_INTERNET = 1002,      // the device reported no internet reachability
    INVALID_UNIT = 1003,     // an empty ad unit identifier
    NOT_READY = 1004,        // shown without a loaded ad
    ALREADY_SHOWING = 1005,  // another full-screen ad is on screen
    NETWORK_ERROR = 1006,    // the request failed on the way (what forced load failures report)
    DISPLAY_ERROR = 1007,    // the ad could not be put on screen (forced display failures)
};

/// What a rewarded view pays, as the network labels it.
struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, CENTER, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT };

/// "interstitial" or "rewarded".
std::string_view ToString(AdFormat format);
/// Reads "interstitial" or "rewarded" (as the runner writes them); nullopt for anything else.
std::optional<AdFormat> ParseAdFormat(std::string_view text);
/// The member name in lower case ("no_fill"), for log lines and script output.
std::string_view ToString(AdError error);

}  // namespace krimble
