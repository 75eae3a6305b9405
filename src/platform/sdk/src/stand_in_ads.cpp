/*
 * Runs a simulated ad SDK on a clock, from key check and start-up to the delivery of its events.
 * Initialize only sets a due time; OnFrame later switches the state to RUNNING, resolves loads,
 * advances the open view and then runs the queued callbacks, so nothing progresses without frames.
 * The key has to be set before Initialize, and remote variables yield their fallbacks until the
 * state is RUNNING. Reset returns to the state before Initialize but keeps the configuration.
 */
#include "platform/sdk/stand_in_ads.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sdk/ad_settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace krimble {
namespace {

// NaN, infinities and negative values all become 0, so the due times computed from these settings
// stay finite and never lie before their start.
double NonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

}  // namespace

// Passing config_ through Configure puts the default settings under the same limits and seeds the
// draws.
StandInAds::StandInAds(std::function<double()> clock) : clock_(std::move(clock)) { Configure(config_); }

void StandInAds::Configure(StandInAdConfig config) {
    config.loadLatency = NonNegative(config.loadLatency);
    config.initLatency = NonNegative(config.initLatency);
    config.viewSeconds = NonNegative(config.viewSeconds);
    config.closeDelay = NonNegative(config.closeDelay);
    config.fillRate = std::isfinite(config.fillRate) ? std::clamp(config.fillRate, 0.0, 1.0) : 0.0;
    // Compared before config_ is overwritten. A new path drops the cached variables, so the next
    // GetRemoteString reads the new file; an unchanged path keeps them.
    if (config.remoteConfigPath != config_.remoteConfigPath) remote_.reset();
    config_ = std::move(config);
    // Each call restarts the draw sequence, even when the seed is the same as before.
    drawState_ = config_.seed;
}

double StandInAds::NextDraw() {
    // splitmix64: tiny, portable and the same on every standard library.
    std::uint64_t z = (drawState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps the top 53 bits, as many as a double holds exactly. The largest result is
    // (2^53 - 1) / 2^53, still below 1; z = 2^63 gives 0.5.
    return static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
}

void StandInAds::SetSdkKey(std::string key) {
    if (state_ != State::OFF) {
        Log::Warning("ad SDK key: changed after Initialize; ignored");
        return;
    }
    key_ = std::move(key);
}

// Once running, a repeated call only raises initialized again. While starting it does nothing, so
// the due time is not pushed back. A malformed key leaves the state OFF, so a later call with a
// good key can still start.
void StandInAds::Initialize() {
    if (state_ == State::RUNNING) {
        Queue([this] { initialized.Raise(); });
        return;
    }
    if (state_ == State::STARTING) return;
    if (!IsWellFormedSdkKey(key_)) {
        if (!keyWarned_) {
            if (key_.empty())
                Log::Warning("ad SDK key: not set (\"ad_sdk_key\" in settings.json or KRIMBLE_AD_SDK_KEY); ads are off");
            else
                Log::Warning("ad SDK key: set but not of the expected form; ads are off");
            keyWarned_ = true;
        }
        return;
    }
    state_ = State::STARTING;
    initDue_ = Now() + config_.initLatency;
}

void StandInAds::LoadRemoteVariables() {
    const std::string& path = config_.remoteConfigPath;
    if (path.empty()) {
        // An empty Settings still counts as loaded, so GetRemoteString does not come back here on
        // every call.
        remote_ = Settings();
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) Log::Info("ad remote variables: no file at {}; defaults apply", path);
    remote_ = Settings::Load(path);
}

std::string StandInAds::GetRemoteString(std::string_view name, std::string_view fallback) {
    if (state_ != State::RUNNING) return std::string(fallback);
    // Remote variables come over the network: offline, the defaults apply until a later call
    // finds the network.
    if (!remote_) {
        if (Application::internetReachability() == Application::Reachability::NOT_REACHABLE)
            return std::string(fallback);
        LoadRemoteVariables();
    }
    return remote_->GetOr(name, fallback);
}

void StandInAds::ShowMediationDebugger() {
    if (state_ != State::RUNNING) {
        Log::Info("ad mediation debugger: the ad SDK is not initialised");
        return;
    }
    // Indexed by the numeric value of AdFormat, which must therefore be 0 for interstitial and 1
    // for rewarded, as the log line below reads them.
    int units[2] = {0, 0}, ready[2] = {0, 0};
    for (const Unit& u : units_) {
        ++units[static_cast<int>(u.format)];
        if (IsReady(u.format, u.id)) ++ready[static_cast<int>(u.format)];
    }
    const auto shown = std::count_if(banners_.begin(), banners_.end(), [](const Banner& b) { return b.view.visible; });
    // Counts only: the unit identifiers are deployment settings and stay out of the log.
    Log::Info(
        "ad mediation debugger: stand-in network, {} mode, fill rate {:.2f}, load latency {:.2f} s; "
        "interstitial units {} (ready {}), rewarded units {} (ready {}), banners {} (shown {})",
        auto_ ? "auto" : "manual", config_.fillRate, config_.loadLatency, units[0], ready[0], units[1], ready[1],
        banners_.size(), shown);
}

void StandInAds::SetAuto(bool on) {
    auto_ = on;
    for (Control& c : controls_) c.forced.reset();
    // A view opened in manual mode is displayed now; AdvanceView skips views that are not
    // displayed, so it would otherwise stay open.
    if (on && view_ && !view_->displayed) Display(*view_);
}

void StandInAds::OnFrame() {
    const double now = Now();
    // Initialize at 10 with a latency of 0.5 takes effect on the first frame from 10.5 on, less
    // the slack. This comes before the swap below, so initialized goes out in the same frame.
    if (state_ == State::STARTING && now + kClockSlack >= initDue_) {
        state_ = State::RUNNING;
        Log::Info("ad SDK: initialised (key: set)");
        if (Application::internetReachability() != Application::Reachability::NOT_REACHABLE) LoadRemoteVariables();
        Queue([this] { initialized.Raise(); });
    }
    ResolveLoads(now);
    AdvanceView(now);
    // What the handlers cause now is raised at the next frame, as a real network's callbacks
    // would arrive; this also bounds the work of one frame.
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (auto& raise : due) raise();
}

void StandInAds::Reset() {
    key_.clear();
    keyWarned_ = false;
    state_ = State::OFF;
    remote_.reset();
    units_.clear();
    view_.reset();
    banners_.clear();
    pending_.clear();
    // Only the counters are cleared: forced readiness and armed display failures survive a Reset,
    // as does the auto mode.
    for (Control& c : controls_) c.loadRequests = c.views = 0;
    drawState_ = config_.seed;
    ClearSubscribers();
}

}  // namespace krimble
