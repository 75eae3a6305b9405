/*
 * Converts ad formats and ad errors to fixed lower-case names, and format names back to the enum.
 */
#include "platform/sdk/ad_types.h"

namespace krimble {

std::string_view ToString(AdFormat format) {
    return format == AdFormat::INTERSTITIAL ? "interstitial" : "rewarded";
}

// Matches the exact names ToString gives; "Rewarded" or an empty text yields nullopt.
std::optional<AdFormat> ParseAdFormat(std::string_view text) {
    if (text == "interstitial") return AdFormat::INTERSTITIAL;
    if (text == "rewarded") return AdFormat::REWARDED;
    return std::nullopt;
}

std::string_view ToString(AdError error) {
    // Without a default case, compilers can warn when a new enumerator has no name here; a value
    // outside the list falls through to "unknown".
    switch (error) {
        case AdError::NONE: return "none";
        case AdError::NO_FILL: return "no_fill";
        case AdError::NOT_INITIALIZED: return "not_initialized";
        case AdError::NO_INTERNET: return "no_internet";
        case AdError::INVALID_UNIT: return "invalid_unit";
        case AdError::NOT_READY: return "not_ready";
        case AdError::ALREADY_SHOWING: return "already_showing";
        case AdError::NETWORK_ERROR: return "network_error";
        case AdError::DISPLAY_ERROR: return "display_error";
    }
    return "unknown";
}

}  // namespace krimble
