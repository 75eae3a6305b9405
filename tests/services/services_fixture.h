#pragma once
// A code-built office holding only the services: the ad service on its own root object and the
// analytics on another, over the stand-in SDKs in manual mode (loads fill and views display
// only when the test says so), an in-memory store and fixed frames of 0.05 s.

#include "platform/core/core.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/stand_in_ads.h"
#include "platform/sdk/stand_in_social.h"
#include "platform/store/key_value_store.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace krimble::test {

// Of the deployment's form and easy to search for; no network would accept them.
inline const std::string kTestKey = std::string("TESTONLYkey-") + std::string(74, 'q');
inline const std::string kInterstitialUnit = "00000000000000a1";
inline const std::string kRewardedUnit = "00000000000000b2";
inline const std::string kBannerUnit = "00000000000000c3";

inline AdSettings TestAccount() {
    AdSettings s;
    s.sdkKey = {kTestKey, "test"};
    s.interstitialUnit = {kInterstitialUnit, "test"};
    s.rewardedUnit = {kRewardedUnit, "test"};
    s.bannerUnit = {kBannerUnit, "test"};
    return s;
}

class ServicesTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        Process::Relaunch();
        KeyValueStore::SetDefault(KeyValueStore());
        Application::SetInternetReachability(Application::Reachability::VIA_LOCAL_AREA);
        sdk.SetAdSettings(TestAccount());
        ads.SetAuto(false);
        engine.RegisterScene("office", [this](Engine& e) {
            auto* service = e.CreateObject("AdsManager")->AddComponent<AdsManagerKrimble>();
            service->sdkState = sdkState;
            e.CreateObject("Analytics")->AddComponent<OrvAnalytics>();
        });
    }

    void TearDown() override {
        Process::Relaunch();
        KeyValueStore::SetDefault(KeyValueStore());
        Application::SetInternetReachability(Application::Reachability::VIA_LOCAL_AREA);
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }

    /// Loads the office and runs one frame, in which the SDKs report their start-up.
    void Launch() {
        engine.LoadSceneNow("office");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Loads the scene again the way the game does (at the end of a frame), then one frame more.
    void Reload() {
        SceneManager::ReloadActive();
        Frames(2);
    }

    AdsManagerKrimble& service() { return *AdsManagerKrimble::Instance; }
    int Loads(AdFormat f) const { return ads.loadRequests(f); }

    /// Makes the rewarded unit ready, requests the route and reports the view displayed.
    void ShowAndDisplay(const std::string& route, int index = 0) {
        ads.ForceReady(AdFormat::REWARDED, true);
        service().ShowRewarded(route, index);
        ASSERT_TRUE(ads.ReportDisplayed(AdFormat::REWARDED)) << route;
        Frames(1);
    }

    /// App events of that name recorded since the start.
    std::vector<RecordedEvent> AppEvents(const std::string& name) const {
        std::vector<RecordedEvent> out;
        for (const RecordedEvent& e : sdk.journal().events())
            if (e.kind == "app" && !e.names.empty() && e.names[0] == name) out.push_back(e);
        return out;
    }
    static std::vector<std::string> Lines(LogLevel level) {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Captured())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    static int CountLines(const std::string& text) {
        const auto& c = Log::Captured();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const LogLine& l) { return l.text == text; }));
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        if (dir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "krimble-services-XXXXXX").string();
            EXPECT_NE(mkdtemp(pattern.data()), nullptr);
            dir = pattern;
        }
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    SdkState sdkState = SdkState::Release;
    Engine engine;
    SdkModule& sdk = engine.Module<SdkModule>();
    StandInAds& ads = *sdk.standInAds();
    StandInSocial& social = *sdk.standInSocial();
    std::string dir;
};

}  // namespace krimble::test
