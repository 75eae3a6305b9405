#pragma once
// Autoplay under a chosen ad-network behaviour, and the audit of what rewarded views grant.

#include "game_host.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace krimble {

/// How the stand-in network behaves for a whole autoplay run.
enum class AdBehaviour {
    FILL,           ///< every load fills after a second; views display at once
    NO_FILL,        ///< no load ever finds an ad
    LOAD_FAILS,     ///< every load fails with a network error
    DISPLAY_FAILS,  ///< ads load, but every show fails to display
    NO_KEY,         ///< no account key: the SDK never starts
    OFFLINE,        ///< the device has no internet
    SLOW,           ///< start-up, loads and views take seconds
};
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view name);
/// "fill", "no-fill", "load-fails", "display-fails", "no-key", "offline", "slow".
const char* AdBehaviourName(AdBehaviour b);
/// The names joined with '|', for usage lines.
std::string AdBehaviourNames();
/// Whether a view can be displayed at all under the behaviour.
bool ViewsDisplay(AdBehaviour b);

/// Sets the stand-in network up for the behaviour and relaunches the host, so that the ad
/// service starts under it. The host is launched if it was not.
void ApplyAdBehaviour(GameHost& host, AdBehaviour b);

/// Counts the rewarded views the network displays and the grants the game makes, and catches
/// a grant that no displayed view pays for. Listens while it lives.
class RewardAudit {
public:
    RewardAudit();
    ~RewardAudit();
    RewardAudit(const RewardAudit&) = delete;
    RewardAudit& operator=(const RewardAudit&) = delete;

    int views() const;
    int grants() const { return grants_; }
    /// Grants made while every displayed view had already paid for an earlier one.
    int unpaid() const { return unpaid_; }
    const std::map<std::string, int>& byRoute() const { return byRoute_; }
    /// The problem with the run under `b`, or empty: a grant without a view, or any view or
    /// grant where none can be displayed.
    std::string Problem(AdBehaviour b) const;
    /// "rewarded views: V displayed, G granted (route n, ...), U without a view".
    std::string Line() const;

private:
    void OnGrant(const std::string& route);

    int grants_ = 0;
    int unpaid_ = 0;
    std::map<std::string, int> byRoute_;
};

}  // namespace krimble
