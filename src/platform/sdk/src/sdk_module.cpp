#include "platform/sdk/sdk_module.h"

#include "platform/core/engine.h"
#include "platform/sdk/stand_in_ads.h"
#include "platform/sdk/stand_in_analytics.h"
#include "platform/sdk/stand_in_social.h"

#include <filesystem>

namespace krimble {

SdkModule::SdkModule(Engine& engine) : engine_(engine) {
    // Ads follow real time (an ad plays on while the game is paused); the journal stamps
    // events with real time since launch.
    auto unscaled = [this] { return engine_.time().unscaledTime; };
    auto realtime = [this] { return engine_.time().realtime; };
    auto ads = std::make_unique<StandInAds>(unscaled);
    auto analytics = std::make_unique<StandInAnalytics>(journal_, realtime);
    auto social = std::make_unique<StandInSocial>(journal_, realtime);
    // The typed pointers do not own anything and must be taken before the moves below, which leave
    // the local pointers null.
    standInAds_ = ads.get();
    standInAnalytics_ = analytics.get();
    standInSocial_ = social.get();
    ads_ = std::move(ads);
    analytics_ = std::move(analytics);
    social_ = std::move(social);
}

SdkModule::~SdkModule() = default;

SdkModule& SdkModule::Get() { return Engine::Current().Module<SdkModule>(); }

void SdkModule::SetAds(std::unique_ptr<AdNetwork> ads) {
    // A null argument keeps the current network, so the frame and relaunch hooks can use ads_
    // without a check.
    if (!ads) return;
    ads_ = std::move(ads);
    standInAds_ = dynamic_cast<StandInAds*>(ads_.get());
}

void SdkModule::SetAnalytics(std::unique_ptr<GameAnalytics> analytics) {
    if (!analytics) return;
    analytics_ = std::move(analytics);
    standInAnalytics_ = dynamic_cast<StandInAnalytics*>(analytics_.get());
}

void SdkModule::SetSocial(std::unique_ptr<SocialNetwork> social) {
    if (!social) return;
    social_ = std::move(social);
    standInSocial_ = dynamic_cast<StandInSocial*>(social_.get());
}

void SdkModule::UseDataFolder(const std::string& folder) {
    const std::filesystem::path dir(folder);
    adSettings_ = AdSettings::Load((dir / "settings.json").string());
    journal_.SetFile((dir / "analytics.jsonl").string());
    if (standInAds_) {
        StandInAdConfig config = standInAds_->config();
        config.remoteConfigPath = (dir / "remote_config.json").string();
        standInAds_->Configure(std::move(config));
    }
}

void SdkModule::OnTimers(float, float) {
    ads_->OnFrame();
    social_->OnFrame();
}

// Keeps later ad events from calling into a component that no longer exists.
void SdkModule::OnComponentDestroyed(Component& c) { ads_->UnsubscribeOwner(&c); }

void SdkModule::OnRelaunch() {
    ads_->Reset();
    analytics_->Reset();
    social_->Reset();
}

}  // namespace krimble
