// Starting the analytics and social SDKs at every scene load, and the social SDK's callbacks.

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sdk/sdk_module.h"
#include "services/orv_analytics.h"

#include <string_view>

namespace krimble {
namespace {

/// Whether the query of `url` names parameter `key` ("...?request_ids=1,2&x=y").
bool QueryHas(std::string_view url, std::string_view key) {
    const auto query = url.find('?');
    if (query == std::string_view::npos) return false;
    std::string_view rest = url.substr(query + 1);
    rest = rest.substr(0, rest.find('#'));
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        if (pair.substr(0, pair.find('=')) == key) return true;
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return false;
}

}  // namespace

void OrvAnalytics::Awake() {
    SdkModule::Analytics().Initialize();
    SocialNetwork& social = SdkModule::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Initialize(&OrvAnalytics::OnSocialInitialized, &OrvAnalytics::OnSocialPause);
}

void OrvAnalytics::OnSocialInitialized() {
    SocialNetwork& social = SdkModule::Social();
    if (!social.IsInitialized()) {
        Log::Error("social SDK: failed to initialise");
        return;
    }
    social.ActivateApp();
    social.FetchAppLink([](const std::string& url) {
        // Requests carried by the app link are looked for but not acted on.
        if (!url.empty()) (void)QueryHas(url, "request_ids");
    });
    social.LogAppEvent(social::kAchievementUnlockedEvent, std::nullopt,
                       {{std::string(social::kDescriptionParameter), std::string("Clicked 'Log AppEvent' button")}});
}

// The SDK covering the screen stops game time under its own name, so that its going away never
// restarts a game the player (or the tutorial) has paused.
void OrvAnalytics::OnSocialPause(bool paused) {
    if (paused) Time::Hold("social");
    else Time::Release("social");
}

}  // namespace krimble
