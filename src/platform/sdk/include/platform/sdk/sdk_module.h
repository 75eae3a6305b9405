#pragma once
// The SDKs of one running game: the ad network, game analytics and the social network, with
// the event journal they write and the deployment's ad settings. The stand-ins are installed
// until an app installs real SDKs. Callbacks are delivered from the engine's timer pass
// (OnTimers), so they run on the main thread during a frame and follow real time.
//
// Files in the data folder (UseDataFolder): settings.json (ad settings, see ad_settings.h),
// remote_config.json (the stand-in's remote variables), analytics.jsonl (the event journal).
// Without UseDataFolder nothing is read or written: tests run in memory.

#include "platform/core/engine_module.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_settings.h"
#include "platform/sdk/event_journal.h"
#include "platform/sdk/game_analytics.h"
#include "platform/sdk/social_network.h"

#include <memory>
#include <string>

namespace krimble {

class StandInAds;
class StandInAnalytics;
class StandInSocial;

class SdkModule final : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::SDK;
    explicit SdkModule(Engine& engine);
    ~SdkModule() override;

    /// The module of the current engine, made on first use.
    static SdkModule& Get();
    static AdNetwork& Ads() { return Get().ads(); }
    static GameAnalytics& Analytics() { return Get().analytics(); }
    static SocialNetwork& Social() { return Get().social(); }

    AdNetwork& ads() { return *ads_; }
    GameAnalytics& analytics() { return *analytics_; }
    SocialNetwork& social() { return *social_; }
    EventJournal& journal() { return journal_; }

    /// The stand-ins, for the runner's controls and the desktop overlay; null once replaced.
    StandInAds* standInAds() { return standInAds_; }
    StandInAnalytics* standInAnalytics() { return standInAnalytics_; }
    StandInSocial* standInSocial() { return standInSocial_; }

    /// Installs another implementation (a real SDK); null keeps the current one.
    void SetAds(std::unique_ptr<AdNetwork> ads);
    void SetAnalytics(std::unique_ptr<GameAnalytics> analytics);
    void SetSocial(std::unique_ptr<SocialNetwork> social);

    /// The deployment's ad key and units (all unset until loaded or set).
    const AdSettings& adSettings() const { return adSettings_; }
    void SetAdSettings(AdSettings settings) { adSettings_ = std::move(settings); }
    /// Reads settings.json there (and the environment), records to analytics.jsonl there and
    /// points the stand-in ad network at remote_config.json there.
    void UseDataFolder(const std::string& folder);

    void OnTimers(float dt, float unscaledDt) override;
    void OnComponentDestroyed(Component& c) override;
    /// A new launch: each SDK returns to its state before start-up, subscribers dropped. The
    /// stand-ins' configuration and runner controls, the settings and the journal stay.
    void OnRelaunch() override;

private:
    Engine& engine_;
    EventJournal journal_;
    AdSettings adSettings_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<GameAnalytics> analytics_;
    std::unique_ptr<SocialNetwork> social_;
    StandInAds* standInAds_ = nullptr;
    StandInAnalytics* standInAnalytics_ = nullptr;
    StandInSocial* standInSocial_ = nullptr;
};

}  // namespace krimble
