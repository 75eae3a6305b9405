// The reporting operations: level progression to game analytics, app events to the social SDK.
// Each reads the level from the store at the moment of the call.

#include "platform/core/log.h"
#include "platform/sdk/sdk_module.h"
#include "progress/game_const.h"
#include "services/orv_analytics.h"

#include <string>

namespace krimble {
namespace {

// Sent with each event that goes through AppEvent; LogLevelEvent bypasses it and sends no value.
constexpr float kEventValue = 1.f;

std::string Level() { return std::string(social::kLevelParameter); }
std::string Description() { return std::string(social::kDescriptionParameter); }

void AppEvent(std::string_view name, AppEventParameters parameters) {
    SdkModule::Social().LogAppEvent(name, kEventValue, parameters);
}

}  // namespace

// The level is read once into a local, so the progression step, the log line and the app event all
// carry the same number.
void OrvAnalytics::OnGameStart() {
    const int level = GameConst::level;
    SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", std::to_string(level));
    Log::Info("OYUN BASLADİ LV {}", level);
    AppEvent("LevelStart", {{Level(), level}});
}

// Must run before the level is raised: a win on level 7 then reports "7" to both SDKs. `_time`
// reaches only the log line.
void OrvAnalytics::OnGameSuccess(int _time) {
    const int level = GameConst::level;
    SdkModule::Analytics().SendProgression(ProgressionStatus::COMPLETE, "levelcomplete", std::to_string(level));
    Log::Info("{}. LEVELe Geçti , {} SANİYE SÜRDÜ ", level, _time);
    AppEvent("LevelComplete", {{Level(), level}});
}

// As in OnGameSuccess, `_time` is logged but sent to neither SDK.
void OrvAnalytics::OnGameOver(int _time) {
    const int level = GameConst::level;
    SdkModule::Analytics().SendProgression(ProgressionStatus::FAIL, "levelfail", std::to_string(level));
    Log::Info("{}. LEVELe geçti , {} SANİYE SÜRDÜ ", level, _time);
    AppEvent("LevelFail", {{Level(), level}});
}

// ShowRewarded calls this before it checks that an ad is ready, so a start may have no matching
// completion. For the tools route the index is already appended: index 2 arrives as "tools_2".
void OrvAnalytics::OnRWStart(const std::string& _nereden) {
    AppEvent("rvStart", {{Level(), static_cast<int>(GameConst::level)}, {Description(), _nereden}});
}

// Reached through RewardView::Granted, which passes the route plus the grant's suffix.
void OrvAnalytics::OnRWComplete(const std::string& _nereden) { AppEvent("RWCompleted", {{Description(), _nereden}}); }

void OrvAnalytics::OnShowinterstitial() {
    AppEvent("InterstitialComplete", {{Description(), static_cast<int>(GameConst::level)}});
}

// The level parameter carries `_toplam` here, not the stored game level.
void OrvAnalytics::OnUpgrade(const std::string& _name, int _toplam) {
    AppEvent("OnUpgrade", {{Level(), _toplam}, {Description(), _name}});
}

void OrvAnalytics::OnRewardedShow() { AppEvent("showRewarded", {{Description(), 1}}); }

void OrvAnalytics::ABTestCharacter(int _gelen) { AppEvent("ABTestSkinPopupFreq", {{Description(), _gelen}}); }

void OrvAnalytics::ABTestAds(int _gelen) { AppEvent("ABTestAds", {{Description(), _gelen}}); }

void OrvAnalytics::LogLevelEvent(int lv) { SdkModule::Social().LogAppEvent("level", std::nullopt, {{"lv", lv}}); }

}  // namespace krimble
