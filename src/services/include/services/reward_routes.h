#pragma once
// The strings under which a rewarded view is requested; each names what the view grants.
// Exact and case-sensitive. AdsManagerKrimble matches them in the order of kRewardRoutes.

#include <array>
#include <string_view>

namespace krimble::reward_route {

inline constexpr std::string_view kUpgradeFurniture = "upgradefurniture";
inline constexpr std::string_view kUpgradeDecor = "upgradedecor";
inline constexpr std::string_view kUpgradeTorture = "upgradetorture";
inline constexpr std::string_view kSpecialDuty = "specialduty";
/// The only route with an index (the tool); its event texts append the index in decimal.
inline constexpr std::string_view kTools = "tools_";
inline constexpr std::string_view kGetPrizeItem = "getprizeitem";
inline constexpr std::string_view kX5 = "X5";
inline constexpr std::string_view kSkipCase = "skipCase";
inline constexpr std::string_view kFreeCoin = "freeCoin";

/// Every route, in the order a displayed view is matched against them.
inline constexpr std::array<std::string_view, 9> kRewardRoutes{
    kUpgradeFurniture, kUpgradeDecor, kUpgradeTorture, kSpecialDuty, kTools,
    kGetPrizeItem,     kX5,           kSkipCase,       kFreeCoin,
};

}  // namespace krimble::reward_route
