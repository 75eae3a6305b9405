#pragma once
// The ad network we ship where no real one is linked (desktop, headless runs, tests). It
// behaves like a real network: loads take a latency and may find no ad, shows report displayed
// and hidden, a rewarded view pays at the end of its countdown, nothing works offline or without
// a key. The runner steers it through the controls below.
//
// Two modes. Auto (the default): loads resolve after `loadLatency` with `fillRate`, a shown ad
// is displayed at once, and at the end of its countdown a rewarded view pays and the view
// closes (unless `playerCloses`, where the desktop's Close() ends it). Manual (`auto off`):
// nothing resolves by itself; a load that is to fill waits for ForceReady, a shown ad waits
// for ReportDisplayed, a displayed ad for Hide.
//
// Every event is queued and raised from OnFrame, after the engine's timers; a control used
// between two frames shows its events in the next one.

#include "platform/sdk/ad_network.h"
#include "platform/sdk/settings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace krimble {

/// How the stand-in behaves. Apps and the runner set it; a relaunch keeps it.
struct StandInAdConfig {
    double loadLatency = 1.0;      ///< real seconds from a load request to its outcome
    double fillRate = 1.0;         ///< chance in [0, 1] that a load finds an ad
    double initLatency = 0.0;      ///< real seconds from Initialize to `initialized`
    double viewSeconds = 3.0;      ///< countdown of a displayed ad; a rewarded view pays at its end
    double closeDelay = 1.0;       ///< seconds on screen before the close control is offered
    bool playerCloses = false;     ///< in auto mode, the view waits for Close() after its countdown
    std::uint64_t seed = 1;        ///< of the fill draws (our own generator: ad timing never shifts the game's draws)
    std::string remoteConfigPath;  ///< JSON object of remote variables; empty: none
    AdReward reward{"reward", 1};
};

/// The next load (or every load) of a format fails.
enum class FailMode { OFF, NEXT, EVERY };

/// What the desktop draws for the full-screen ad on screen.
struct AdOverlayState {
    bool visible = false;
    AdFormat format = AdFormat::INTERSTITIAL;
    bool displayed = false;  ///< false while a manual-mode view waits for its display report
    float secondsLeft = 0;   ///< of the countdown
    bool canClose = false;
    bool rewardEarned = false;
};

struct BannerView {
    BannerPosition position = BannerPosition::TOP_CENTER;
    Color background = Color::Black();
    bool visible = false;
};

class StandInAds final : public AdNetwork {
public:
    /// `clock` gives real seconds; the engine passes its unscaled time.
    explicit StandInAds(std::function<double()> clock);

    void SetSdkKey(std::string key) override;
    void Initialize() override;
    bool IsInitialized() const override { return state_ == State::RUNNING; }
    std::string GetRemoteString(std::string_view name, std::string_view fallback) override;
    void Load(AdFormat format, const std::string& unit) override;
    bool IsReady(AdFormat format, const std::string& unit) const override;
    void Show(AdFormat format, const std::string& unit) override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void ShowMediationDebugger() override;
    void OnFrame() override;
    void Reset() override;

    /// Replaces the configuration and restarts the fill draws from its seed.
    void Configure(StandInAdConfig config);
    const StandInAdConfig& config() const { return config_; }

    // Runner controls ---------------------------------------------------------------------
    /// `auto on|off`. Either way the forced readiness of both formats is cleared; turning auto
    /// on displays a view that was waiting for its report.
    void SetAuto(bool on);
    bool autoMode() const { return auto_; }
    /// `ready <format> true|false`: every unit of the format is ready (a shown ad is replaced
    /// at once) or not ready (its ad is dropped and loads do not fill) until cleared.
    void ForceReady(AdFormat format, bool ready);
    void ClearForcedReady(AdFormat format);
    std::optional<bool> forcedReady(AdFormat format) const { return control(format).forced; }
    /// `fail-load <format>`: the load in flight, else the next one (or every one) fails with
    /// `error` when it would have resolved.
    void FailLoads(AdFormat format, FailMode mode, AdError error = AdError::NETWORK_ERROR);
    /// `display <format>`: the view waiting for its report is displayed. False when none waits.
    bool ReportDisplayed(AdFormat format);
    /// `fail-display <format>`: the view waiting for its report fails and nothing stays on
    /// screen (true); with none waiting, the next show of the format fails (false).
    bool FailDisplay(AdFormat format, AdError error = AdError::DISPLAY_ERROR);
    /// Every show of the format fails with `error` (EVERY) until turned OFF; NEXT is FailDisplay.
    void FailDisplays(AdFormat format, FailMode mode, AdError error = AdError::DISPLAY_ERROR);
    /// `hide <format>`: closes the displayed view; a rewarded one pays first when `earned`
    /// and it has not paid yet. False when no view of the format is displayed.
    bool Hide(AdFormat format, bool earned = true);
    /// The viewer taps the displayed ad. False when none of the format is displayed.
    bool Click(AdFormat format);

    // Desktop -----------------------------------------------------------------------------
    AdOverlayState overlay() const;
    /// The player's close control: ends the displayed view when closing is offered; a rewarded
    /// view whose countdown ran out pays. False when there was nothing to close.
    bool Close();
    std::vector<BannerView> banners() const;

    /// Load requests of the format since the launch (retries included).
    int loadRequests(AdFormat format) const { return control(format).loadRequests; }
    /// Views of the format displayed since the launch (counted as the display is reported, before
    /// the game hears of it).
    int views(AdFormat format) const { return control(format).views; }

private:
    // Frame times are sums of floats: a latency of 0.5 s reached by 25 frames of 0.02 s counts.
    static constexpr double kClockSlack = 1e-6;

    enum class State { OFF, STARTING, RUNNING };
    struct Unit {
        AdFormat format;
        std::string id;
        bool loaded = false;
        bool loading = false;
        double due = 0;
        AdError outcome = AdError::NONE;
    };
    struct View {
        AdFormat format;
        std::string unit;
        bool displayed = false;
        double displayedAt = 0;
        bool rewardPaid = false;
    };
    struct Control {
        std::optional<bool> forced;
        FailMode failLoads = FailMode::OFF;
        AdError failLoadError = AdError::NETWORK_ERROR;
        FailMode failDisplays = FailMode::OFF;
        AdError failDisplayError = AdError::DISPLAY_ERROR;
        int loadRequests = 0;
        int views = 0;
    };
    struct Banner {
        std::string unit;
        BannerView view;
    };

    double Now() const { return clock_ ? clock_() : 0.0; }
    double NextDraw();
    void Queue(std::function<void()> raise) { pending_.push_back(std::move(raise)); }
    void QueueLoaded(AdFormat format, const std::string& unit);
    void QueueLoadFailed(AdFormat format, const std::string& unit, AdError error);
    void QueueDisplayFailed(AdFormat format, const std::string& unit, AdError error);
    Control& control(AdFormat format) { return controls_[static_cast<int>(format)]; }
    const Control& control(AdFormat format) const { return controls_[static_cast<int>(format)]; }
    Unit& UnitFor(AdFormat format, const std::string& id);
    const Unit* FindUnit(AdFormat format, const std::string& id) const;
    Banner* FindBanner(const std::string& unit);
    void LoadRemoteVariables();
    void ResolveLoads(double now);
    void AdvanceView(double now);
    void Display(View& view);
    void EndView(bool payReward);

    std::function<double()> clock_;
    StandInAdConfig config_;
    std::uint64_t drawState_ = 0;
    bool auto_ = true;
    std::array<Control, 2> controls_{};

    std::string key_;
    bool keyWarned_ = false;
    State state_ = State::OFF;
    double initDue_ = 0;
    std::optional<Settings> remote_;
    std::vector<Unit> units_;
    std::optional<View> view_;
    std::vector<Banner> banners_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace krimble
