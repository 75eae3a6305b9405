#pragma once
// An engine with an empty scene, the SDK module, fixed frames of 0.1 s and a trace of every ad
// event in the order it was raised.

#include "platform/core/core.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/stand_in_ads.h"
#include "platform/sdk/stand_in_analytics.h"
#include "platform/sdk/stand_in_social.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace krimble::test {

// Of the deployment's form, and distinctive enough to search for in logs and files.
inline const std::string kSdkKey =
    "SECRETkey_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-Wx3_Zq7-";
inline const std::string kInterstitial = "00112233aabbccdd";
inline const std::string kRewarded = "44556677eeff0011";
inline const std::string kBanner = "8899aabbccddeeff";

class SdkTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    // Only interstitial and rewarded events are traced here; banner events leave no entries.
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        Application::SetInternetReachability(Application::Reachability::VIA_LOCAL_AREA);
        engine.RegisterScene("s", [](Engine&) {});
        engine.LoadSceneNow("s");
        Trace(AdFormat::INTERSTITIAL);
        Trace(AdFormat::REWARDED);
        ads.initialized.Subscribe([this] { trace.push_back("initialized"); });
    }

    // The owner's rights come back first, since a folder without them could not be emptied. The
    // error_code overloads keep a failed clean-up from throwing.
    void TearDown() override {
        Application::SetInternetReachability(Application::Reachability::VIA_LOCAL_AREA);
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
            std::filesystem::remove_all(dir, ec);
        }
    }

    // The prefix p is captured by value because the callbacks run long after this call has
    // returned.
    void Trace(AdFormat f) {
        const std::string p = std::string(ToString(f)) + ".";
        AdUnitEvents& e = ads.Events(f);
        e.loaded.Subscribe([this, p](const std::string&) { trace.push_back(p + "loaded"); });
        e.loadFailed.Subscribe([this, p](const std::string&, AdError err) {
            trace.push_back(p + "loadFailed:" + std::string(ToString(err)));
        });
        e.displayFailed.Subscribe([this, p](const std::string&, AdError err) {
            trace.push_back(p + "displayFailed:" + std::string(ToString(err)));
        });
        e.displayed.Subscribe([this, p](const std::string&) { trace.push_back(p + "displayed"); });
        e.clicked.Subscribe([this, p](const std::string&) { trace.push_back(p + "clicked"); });
        e.hidden.Subscribe([this, p](const std::string&) { trace.push_back(p + "hidden"); });
        e.rewardReceived.Subscribe([this, p](const std::string&, const AdReward& r) {
            trace.push_back(p + "reward:" + r.label + "x" + std::to_string(r.amount));
        });
    }

    void Frames(int n, double frame = kFrame) {
        for (int i = 0; i < n; ++i) engine.Tick(frame);
    }
    // Rounding matters because 0.1 has no exact binary form: 0.3 / 0.1 gives 2.9999999999999996,
    // which a plain cast would cut to 2 frames instead of 3.
    void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    /// Key set, initialised, and the initialised event delivered.
    void StartAds(StandInAdConfig config = {}) {
        ads.Configure(config);
        ads.SetSdkKey(kSdkKey);
        ads.Initialize();
        Frames(1);
        // This also drops the "initialized" entry, so a test's trace begins with its own actions.
        trace.clear();
    }

    /// Trace entries since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(trace);
        return out;
    }

    std::string TempDir() {
        if (dir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "krimble-sdk-XXXXXX").string();
            // mkdtemp replaces the X characters in place, so pattern holds the real folder name
            // only after this call.
            EXPECT_NE(mkdtemp(pattern.data()), nullptr);
            dir = pattern;
        }
        return dir;
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = TempDir() + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    Engine engine;
    // References into engine, so engine must stay declared above them: members are initialised in
    // declaration order.
    SdkModule& sdk = engine.Module<SdkModule>();
    StandInAds& ads = *sdk.standInAds();
    std::vector<std::string> trace;
    std::string dir;
};

inline std::vector<std::string> LogLinesAt(LogLevel level) {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Captured())
        if (l.level == level) out.push_back(l.text);
    return out;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace krimble::test
