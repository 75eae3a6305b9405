#include "autoplay_ads.h"

#include "platform/core/time.h"
#include "platform/sdk/sdk_module.h"
#include "platform/sdk/stand_in_ads.h"
#include "runner_hooks.h"
#include "services/ads_manager_krimble.h"

#include <array>
#include <utility>

namespace krimble {
namespace {

// Serves lookups in both directions. A new behaviour needs an entry and a larger size here; a size
// raised without an entry leaves a null name at the end, which the comparison in ParseAdBehaviour
// must not meet.
constexpr std::array<std::pair<AdBehaviour, const char*>, 7> kNames{{
    {AdBehaviour::FILL, "fill"},
    {AdBehaviour::NO_FILL, "no-fill"},
    {AdBehaviour::LOAD_FAILS, "load-fails"},
    {AdBehaviour::DISPLAY_FAILS, "display-fails"},
    {AdBehaviour::NO_KEY, "no-key"},
    {AdBehaviour::OFFLINE, "offline"},
    {AdBehaviour::SLOW, "slow"},
}};

constexpr AdFormat kFormats[] = {AdFormat::INTERSTITIAL, AdFormat::REWARDED};

}  // namespace

std::optional<AdBehaviour> ParseAdBehaviour(std::string_view name) {
    for (const auto& [b, n] : kNames)
        if (name == n) return b;
    return std::nullopt;
}

const char* AdBehaviourName(AdBehaviour b) {
    for (const auto& [k, n] : kNames)
        if (k == b) return n;
    return "?";
}

std::string AdBehaviourNames() {
    std::string out;
    for (const auto& [b, n] : kNames) out += (out.empty() ? "" : "|") + std::string(n);
    return out;
}

bool ViewsDisplay(AdBehaviour b) { return b == AdBehaviour::FILL || b == AdBehaviour::SLOW; }

void ApplyAdBehaviour(GameHost& host, AdBehaviour b) {
    // Launch may set ad settings from the host's options, so the account for `b` is chosen after
    // it.
    if (!host.engine()) host.Launch();
    RunAdsCommand({"account", b == AdBehaviour::NO_KEY ? "none" : "test"});
    // The apps always run the stand-in network; a real one behaves as it will.
    StandInAds* network = SdkModule::Get().standInAds();
    if (!network) return host.Relaunch();
    StandInAds& ads = *network;
    StandInAdConfig config = ads.config();
    if (b == AdBehaviour::NO_FILL) config.fillRate = 0;
    if (b == AdBehaviour::SLOW) {
        config.initLatency = 4;
        config.loadLatency = 8;
        config.viewSeconds = 6;
        config.closeDelay = 3;
    }
    ads.Configure(config);
    ads.SetAuto(true);
    for (AdFormat f : kFormats) {
        // Both switches are written for each format, OFF included, so that failures set by an
        // earlier behaviour do not carry over.
        ads.FailLoads(f, b == AdBehaviour::LOAD_FAILS ? FailMode::EVERY : FailMode::OFF);
        ads.FailDisplays(f, b == AdBehaviour::DISPLAY_FAILS ? FailMode::EVERY : FailMode::OFF);
    }
    Application::SetInternetReachability(b == AdBehaviour::OFFLINE ? Application::Reachability::NOT_REACHABLE
                                                                   : Application::Reachability::VIA_LOCAL_AREA);
    host.Relaunch();
}

RewardAudit::RewardAudit() {
    // There is one observer slot and it holds `this`: a second audit would take over from the
    // first, and the destructor of either empties it.
    AdsManagerKrimble::grantObserver = [this](const std::string& route) { OnGrant(route); };
}

RewardAudit::~RewardAudit() { AdsManagerKrimble::grantObserver = nullptr; }

int RewardAudit::views() const {
    const StandInAds* ads = SdkModule::Get().standInAds();
    return ads ? ads->views(AdFormat::REWARDED) : 0;
}

void RewardAudit::OnGrant(const std::string& route) {
    // Each displayed view pays for one grant at most.
    if (grants_ >= views()) ++unpaid_;
    ++grants_;
    ++byRoute_[route];
}

std::string RewardAudit::Problem(AdBehaviour b) const {
    if (unpaid_ > 0) return std::to_string(unpaid_) + " grants without a displayed rewarded view";
    if (!ViewsDisplay(b) && (views() > 0 || grants_ > 0))
        return std::string("rewarded views displayed or granted under '") + AdBehaviourName(b) + "'";
    return {};
}

std::string RewardAudit::Line() const {
    std::string routes;
    for (const auto& [route, n] : byRoute_) routes += (routes.empty() ? "" : ", ") + route + " " + std::to_string(n);
    return "rewarded views: " + std::to_string(views()) + " displayed, " + std::to_string(grants_) + " granted" +
           (routes.empty() ? "" : " (" + routes + ")") + ", " + std::to_string(unpaid_) + " without a view";
}

}  // namespace krimble
