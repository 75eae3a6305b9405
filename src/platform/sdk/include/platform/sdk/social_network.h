#pragma once
// What the game needs of a social network SDK: start-up, app activation, app links and app
// events. Callbacks run on the main thread during the engine's frame.

#include "platform/sdk/event_journal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace krimble {

/// Parameter values are integers or strings; the order given is kept.
using AppEventParameters = EventParameters;

/// The network's predefined names, as they appear in the event stream.
namespace social {
inline constexpr std::string_view kLevelParameter = "level";
inline constexpr std::string_view kDescriptionParameter = "description";
inline constexpr std::string_view kAchievementUnlockedEvent = "achievement_unlocked";
}  // namespace social

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual bool IsInitialized() const = 0;
    /// Starts the SDK once: `onInitialized` runs when start-up ends (check IsInitialized: it may
    /// have failed), and `onPause(paused)` whenever the SDK covers the game (true) or hands the
    /// screen back (false). Both outlive the caller, so they must not capture a component that
    /// a scene load destroys. A call after the first does nothing.
    virtual void Initialize(std::function<void()> onInitialized, std::function<void(bool paused)> onPause) = 0;
    virtual void ActivateApp() = 0;
    /// `onLink` receives the URL the app was opened with; empty when there was none.
    virtual void FetchAppLink(std::function<void(const std::string& url)> onLink) = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> value,
                             const AppEventParameters& parameters = {}) = 0;

    /// Delivers what became due; the engine calls it once per frame.
    virtual void OnFrame() {}
    /// A new launch of the process: not initialised, callbacks dropped.
    virtual void Reset() {}
};

}  // namespace krimble
