// Operations not built yet; each moves to its behaviour's file when it is.
#include "services/orv_analytics.h"

namespace krimble {

void OrvAnalytics::Awake() {}
void OrvAnalytics::OnGameStart() {}
void OrvAnalytics::OnGameSuccess(int) {}
void OrvAnalytics::OnGameOver(int) {}
void OrvAnalytics::OnRWStart(const std::string&) {}
void OrvAnalytics::OnRWComplete(const std::string&) {}
void OrvAnalytics::OnShowinterstitial() {}
void OrvAnalytics::OnUpgrade(const std::string&, int) {}
void OrvAnalytics::OnRewardedShow() {}
void OrvAnalytics::ABTestCharacter(int) {}
void OrvAnalytics::ABTestAds(int) {}
void OrvAnalytics::LogLevelEvent(int) {}
void OrvAnalytics::OnSocialInitialized() {}
void OrvAnalytics::OnSocialPause(bool) {}

}  // namespace krimble
