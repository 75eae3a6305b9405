#pragma once
// The game's one gateway to the ad mediation SDK: interstitial, rewarded and banner
// placements, remote settings, and the routing of each rewarded view to what it grants.
// Lives on an object that survives scene reloads; the copy each reload builds destroys itself.

#include "platform/core/enum_names.h"
#include "platform/core/component.h"
#include "platform/core/multicast.h"
#include "platform/core/sequence.h"
#include "platform/sdk/ad_types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

/// How far the service sets itself up once the SDK is initialised.
enum class SdkState { Integration, Test, Release };

/// Callback raised when a rewarded view is reported earned.
using ReceiveReward = Multicast::Callback;

/// One displayed rewarded view, as its route's grant sees it.
struct RewardView {
    std::string route;
    /// The tool for "tools_", else 0.
    int index = 0;
    /// Reports the grant (the completion event and the audit) under the route followed by
    /// `suffix`; the owner calls it where its order wants it, before or after paying.
    void Granted(std::string_view suffix = {}) const;
    /// Whether the component that pays is in the scene; when it is not, one error line says so
    /// and the owner grants nothing.
    bool OwnerPresent(const Component* owner, std::string_view ownerType) const;
};

/// What a displayed rewarded view of one route grants. Each route is registered once, at
/// start-up, by the game part that pays it; a route nobody registered grants nothing.
using RewardGrant = std::function<void(const RewardView& view)>;

/// One per run of the game, published in `Instance`.
class AdsManagerKrimble : public Component {
    KRIMBLE_COMPONENT(AdsManagerKrimble)
public:
    /// Reward route of the rewarded view in progress; empty when none.
    std::string currentRw;
    /// Tool index of the "tools_" route.
    int currentIndex = 0;
    static inline AdsManagerKrimble* Instance = nullptr;
    /// The deployment's key (SdkModule::adSettings), copied at start-up and handed to the SDK.
    /// Not a scene field, so that no scene file can hold a key; never reflected or logged.
    std::string sdkKey;
    SdkState sdkState = SdkState::Integration;
    /// Deployment values, filled from SdkModule::adSettings; kept out of reflection so that no
    /// print or state dump carries them.
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    /// Remote "interstitial_timer" (3000 until read); nothing reads it.
    float RemoteDelayTime = 0.f;
    /// Remote "min_level_interstitial" (0 until read); nothing reads it.
    float RemoteMinLevel = 0.f;
    /// Raised when the SDK reports a rewarded view earned; no subscriber in the game.
    static inline Multicast OnReceiveReward;
    /// Called with the route (with its tool index for "tools_") of every grant a rewarded view
    /// makes, after the route is matched and before its Part pays. For audits (autoplay, tests);
    /// empty in the game. Outlives relaunches.
    static inline std::function<void(const std::string&)> grantObserver;

    void Describe(Reflect& r) override;

    /// A full-screen ad has been asked to show and has not yet closed or failed to show.
    static bool FullScreenAdUp();
    /// Runs `show` once no full-screen ad is up: at once, or when the one up closes or fails to
    /// show. For what a grant or a payout makes visible (coins counting up, the next case, an
    /// interrogation starting): behind the ad the player would miss it. Calls made meanwhile run
    /// in the order made; `show` must look up the components it needs when it runs.
    static void WhenAdClosed(std::function<void()> show);

    /// Registers what a view of `route` grants (a later registration of the same route replaces
    /// the earlier one).
    static void RegisterGrant(std::string_view route, RewardGrant grant);

    /// Publishes `Instance` and runs LetsGo, or destroys this object when another live instance
    /// is already published.
    void Awake() override;
    /// Empties `Instance` when it is this one, so that a later copy can take over.
    void OnDestroy() override;

    /// Start-up, once per run: survives reloads, subscribes the SDK-initialised handlers
    /// (remote settings only with internet reachability), hands over the key and initialises.
    void LetsGo();
    /// SDK initialised: sets up the placements unless `sdkState` is Integration; opens the
    /// mediation debugger in Test.
    void OnSdkInitialized();
    /// SDK initialised, with internet at start-up: reads "interstitial_timer",
    /// "min_level_interstitial" and "skin_popup_freq"; stops at the first non-integer value.
    void ReadRemoteSettings();

    /// Subscribes the seven rewarded callbacks, then loads a rewarded view.
    void InitializeRewardedAds();
    /// Subscribes the five interstitial callbacks, then loads an interstitial.
    void InitializeInterstitialAds();
    /// Creates the banner at the top centre with a transparent black background.
    void InitializeBannerAds();
    /// Same as InitializeBannerAds.
    void InitializeAndLoadBanner();
    void ShowBanner();
    void HideBanner();

    /// Requests a rewarded view for `route` (index: the tool for "tools_", else 0): start
    /// event, route kept, shown if ready, else the no-video notice and one load request. Called
    /// by every reward owner.
    void ShowRewarded(const std::string& route, int index);
    /// Shows a ready interstitial, or starts CheckInterstitial (stopping an earlier one).
    /// Called at every press of the result screen's get button.
    void ShowIntersitial();
    /// The SDK's readiness of the interstitial unit.
    bool IsIntersitialReady();
    /// The SDK's readiness of the rewarded unit.
    bool IsRewardedAdReady();
    /// Asks the SDK to load one interstitial.
    void LoadInterstitial();
    /// Same as LoadInterstitial.
    void LoadIntersitial();
    /// Asks the SDK to load one rewarded view.
    void LoadRewardedAd();

    /// Game time: load an interstitial, wait 2 s, until one is ready; never shows it.
    Sequence CheckInterstitial();

    /// Interstitial loaded: nothing.
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    /// Interstitial load failed: LoadInterstitial after 2 s of game time.
    void OnInterstitialFailedEvent(const std::string& adUnitId, AdError error);
    /// Interstitial failed to display: loads again at once.
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, AdError error);
    /// Interstitial displayed: nothing.
    void InterstitialDisplayed(const std::string& adUnitId);
    /// Interstitial closed: analytics OnShowinterstitial, then loads the next.
    void OnInterstitialDismissedEvent(const std::string& adUnitId);

    /// Rewarded view loaded: nothing.
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    /// Rewarded load failed: LoadRewardedAd after 2 s of game time.
    void OnRewardedAdFailedEvent(const std::string& adUnitId, AdError error);
    /// Rewarded view failed to display: the no-video notice, and loads again at once; the route
    /// is kept.
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, AdError error);
    /// Rewarded view displayed: loads the next, grants the route in `currentRw`, clears it.
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    /// Rewarded view clicked: nothing.
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    /// Rewarded view closed: loads the next.
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    /// Reward earned: raises OnReceiveReward when it has subscribers; label and amount unused.
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward);

private:
    /// Runs the grant of the route in `currentRw`; an unknown route grants nothing.
    void GrantCurrentRoute();
    /// A full-screen ad was asked to show.
    void AdUp() { adUp_ = true; }
    /// The ad up closed or failed to show: what waited for it runs.
    void AdDown();

    bool adUp_ = false;
    std::vector<std::function<void()>> whenClosed_;

    /// The running CheckInterstitial, so that the next request can stop it.
    SequenceHandle checkInterstitialHandle_;
    /// Each set of SDK callbacks is subscribed once, however often the set-up is called. A
    /// placement is usable (loaded, found ready, shown) only once set up: shown without its
    /// callbacks, a view would display and grant nothing (the Integration state, or a request
    /// before the SDK has initialised).
    bool rewardedSubscribed_ = false;
    bool interstitialSubscribed_ = false;
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::SdkState, "Integration", "Test", "Release");
