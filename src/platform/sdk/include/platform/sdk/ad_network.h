#pragma once
// What the game needs of an ad mediation SDK. Every callback is raised on the main thread,
// during the engine's frame, never from inside the call that caused it.

#include "platform/core/math.h"
#include "platform/sdk/ad_types.h"
#include "platform/sdk/event.h"

#include <string>
#include <string_view>

namespace krimble {

/// The events of one full-screen format; each carries the ad unit identifier.
struct AdUnitEvents {
    Event<const std::string&> loaded;
    Event<const std::string&, AdError> loadFailed;
    Event<const std::string&, AdError> displayFailed;
    Event<const std::string&> displayed;
    Event<const std::string&> clicked;
    Event<const std::string&> hidden;
    /// Rewarded views only: the viewer earned the reward.
    Event<const std::string&, const AdReward&> rewardReceived;

    void UnsubscribeOwner(const Component* owner);
    void Clear();
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// The publisher's account key, before Initialize. Kept in memory only, never logged.
    virtual void SetSdkKey(std::string key) = 0;
    /// Starts the SDK; `initialized` is raised once it is running. Without a usable key the
    /// SDK stays off: one warning, no event, and no ad is ever ready.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// A remote variable of the publisher's account, or `fallback` when it is not known (before
    /// initialisation, offline, or not defined).
    virtual std::string GetRemoteString(std::string_view name, std::string_view fallback) = 0;

    /// Asks for one ad of that unit; `loaded` or `loadFailed` follows. A unit holds one ad:
    /// loading while one is loaded or on its way does nothing.
    virtual void Load(AdFormat format, const std::string& unit) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
    /// Puts the loaded ad on screen: `displayed` (or `displayFailed`), then `hidden` when it
    /// closes; a rewarded view may raise `rewardReceived` before `hidden`. Consumes the ad.
    virtual void Show(AdFormat format, const std::string& unit) = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    /// Opens the network's own diagnostics screen (a log report headless).
    virtual void ShowMediationDebugger() = 0;

    /// Delivers what became due; the engine calls it once per frame, after the timers.
    virtual void OnFrame() {}
    /// A new launch of the process: back to the state before SetSdkKey, subscribers dropped.
    virtual void Reset() {}

    Event<> initialized;
    AdUnitEvents interstitial;
    AdUnitEvents rewarded;

    AdUnitEvents& Events(AdFormat format) { return format == AdFormat::INTERSTITIAL ? interstitial : rewarded; }
    /// Drops every handler that component subscribed (it is being destroyed).
    void UnsubscribeOwner(const Component* owner);
    void ClearSubscribers();
};

}  // namespace krimble
