// The settings reader, the deployment's ad settings and the remote variables.

#include "platform/sdk/settings.h"
#include "sdk_fixture.h"

#include <cstdlib>

namespace krimble::test {
namespace {

// Numbers must come back exactly as spelled in the file: 2.50 keeps its last zero, and
// 18446744073709551615, the largest unsigned 64-bit value, would lose digits if it went through a
// double. A null value counts as an absent key, while an empty key name is allowed.
TEST(SettingsParse, KeepsScalarValuesAsText) {
    std::string problem;
    const auto s = Settings::TryParse(R"({"a": "x", "n": 30, "f": 2.50, "big": 18446744073709551615, "b": true,
                                          "gone": null, "": "empty key"})",
                                      problem);
    ASSERT_TRUE(s) << problem;
    EXPECT_EQ(s->GetOr("a", "-"), "x");
    EXPECT_EQ(s->GetOr("n", "-"), "30");
    EXPECT_EQ(s->GetOr("f", "-"), "2.50");
    EXPECT_EQ(s->GetOr("big", "-"), "18446744073709551615");
    EXPECT_EQ(s->GetOr("b", "-"), "true");
    EXPECT_FALSE(s->Has("gone"));
    EXPECT_EQ(s->GetOr("", "-"), "empty key");
    EXPECT_EQ(s->GetOr("missing", "fallback"), "fallback");
}

// One text that must be refused, with the fault the log has to name.
struct BadSettings {
    std::string text;
    std::string problem;  // the start of what the error line says after the source
    // Prints the expected fault instead of the text, which can be over a mebibyte of blanks.
    friend void PrintTo(const BadSettings& b, std::ostream* os) { *os << b.problem; }
};

class SettingsRefused : public ::testing::TestWithParam<BadSettings> {};

// One fault refuses the whole text: no keys are kept, even those that were fine. This suite does
// not use SdkTest, so it has to clear the log capture itself for the count of one to hold.
TEST_P(SettingsRefused, OneErrorLineNamingTheFileAndTheFault) {
    Log::SetEcho(false);
    Log::ClearCapture();
    const Settings s = Settings::Parse(GetParam().text, "/data/settings.json");
    EXPECT_TRUE(s.malformed());
    EXPECT_EQ(s.size(), 0u);
    ASSERT_EQ(Log::Captured().size(), 1u);
    const LogLine& line = Log::Captured()[0];
    EXPECT_EQ(line.level, LogLevel::ERROR);
    // rfind with position 0 can match only at the start, so this is a prefix test and the parser
    // may add its own details after it.
    EXPECT_EQ(line.text.rfind("/data/settings.json: " + GetParam().problem, 0), 0u) << line.text;
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << "values never reach the log: " << line.text;
}

// The cases cover broken syntax, a wrong type at the top or under a key, a repeated key, a byte
// that is not UTF-8, a number too large for a double and a text one byte over the limit. That last
// text is all blanks, so its message also shows that the size is checked before parsing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefused,
    ::testing::Values(BadSettings{"", "not valid JSON (parse error at line 1, column 1"},
                      BadSettings{"{\"ad_sdk_key\": \"hunter2", "not valid JSON (parse error at line 1"},
                      BadSettings{"{\"k\": \"hunter2\"} trailing", "not valid JSON"},
                      BadSettings{"{\"k\": \"hunter2\",}", "not valid JSON"},
                      BadSettings{"[\"hunter2\"]", "expected a JSON object of settings, got an array"},
                      BadSettings{"\"hunter2\"", "expected a JSON object of settings, got a string"},
                      BadSettings{"{\"k\": {\"x\": \"hunter2\"}}", "key 'k': expected a string, number or boolean, got an object"},
                      BadSettings{"{\"k\": [\"hunter2\"]}", "key 'k': expected a string, number or boolean, got an array"},
                      BadSettings{"{\"k\": \"hunter2\", \"k\": \"x\"}", "key 'k' appears twice"},
                      BadSettings{"{\"k\": \"hunter2\xff\"}", "not valid JSON"},
                      BadSettings{"{\"k\": 1e99999}", "not valid JSON (number overflow parsing)"},
                      BadSettings{std::string(Settings::kMaxBytes + 1, ' '), "larger than 1024 KiB"}));

// Absent and unreadable are different results: a missing file gives empty settings and no log
// line, while a path that exists but is a folder gives malformed settings and one error.
TEST_F(SdkTest, SettingsFilesThatAreMissingOrUnreadable) {
    EXPECT_EQ(Settings::Load(TempDir() + "/none.json").size(), 0u);
    EXPECT_TRUE(Log::Captured().empty()) << "a missing file is simply absent";
    EXPECT_TRUE(Settings::Load(TempDir()).malformed());
    ASSERT_EQ(LogLinesAt(LogLevel::ERROR).size(), 1u);
    EXPECT_EQ(LogLinesAt(LogLevel::ERROR)[0], TempDir() + ": is a folder, not a settings file; ignored");
    EXPECT_EQ(Settings::Load(WriteFile("ok.json", R"({"x": "1"})")).GetOr("x", ""), "1");
}

// Each of the four values takes a different route: the key comes from the file alone, the
// interstitial unit from the environment over the file, the banner unit from the file because its
// variable is empty, and the rewarded unit is refused for its form.
TEST_F(SdkTest, EnvironmentWinsOverTheFileAndBadFormsAreLeftUnset) {
    const std::string path = WriteFile("settings.json", R"({"ad_sdk_key": ")" + kSdkKey + R"(",
        "ad_interstitial_unit": ")" + kInterstitial + R"(", "ad_rewarded_unit": "NOT-HEX-hunter2!",
        "ad_banner_unit": ")" + kBanner + R"("})");
    const std::string envUnit = "0000000000000abc";
    // The lookup is passed in as a function, so the test leaves the process environment alone. A
    // null result means the variable is not set.
    auto env = [&](const char* name) -> const char* {
        if (std::string(name) == "KRIMBLE_AD_INTERSTITIAL_UNIT") return envUnit.c_str();
        if (std::string(name) == "KRIMBLE_AD_BANNER_UNIT") return "";
        return nullptr;
    };
    const AdSettings s = AdSettings::Load(path, env);
    EXPECT_EQ(s.sdkKey.value, kSdkKey);
    EXPECT_EQ(s.sdkKey.source, path + " \"ad_sdk_key\"");
    EXPECT_EQ(s.interstitialUnit.value, envUnit);
    EXPECT_EQ(s.interstitialUnit.source, "KRIMBLE_AD_INTERSTITIAL_UNIT");
    EXPECT_FALSE(s.rewardedUnit.set());
    EXPECT_EQ(s.bannerUnit.value, kBanner) << "an empty variable does not hide the file";
    // The warning names the source of the refused value but does not quote the value itself.
    EXPECT_EQ(LogLinesAt(LogLevel::WARNING),
              std::vector<std::string>{"rewarded unit from " + path + " \"ad_rewarded_unit\": not of the expected form; left unset"});
    ASSERT_EQ(LogLinesAt(LogLevel::INFO).size(), 1u);
    EXPECT_EQ(LogLinesAt(LogLevel::INFO)[0],
              "ad settings: ad SDK key: set (" + path + " \"ad_sdk_key\"), interstitial unit: set "
              "(KRIMBLE_AD_INTERSTITIAL_UNIT), rewarded unit: not set, banner unit: set (" + path + " \"ad_banner_unit\")");
}

// StartAds is not used here because it would set a key. Repeated calls to Initialize, Load and
// Show, and even ForceReady, must neither make an ad ready nor add a second warning.
TEST_F(SdkTest, WithoutAKeyNoAdIsEverReadyAndOneWarningSaysSo) {
    sdk.SetAdSettings(AdSettings::Load(TempDir() + "/settings.json", [](const char*) -> const char* { return nullptr; }));
    ads.SetSdkKey(sdk.adSettings().sdkKey.value);
    for (int i = 0; i < 3; ++i) ads.Initialize();
    ads.ForceReady(AdFormat::REWARDED, true);
    for (int i = 0; i < 3; ++i) {
        ads.Load(AdFormat::REWARDED, kRewarded);
        ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
        Advance(2);
        EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kRewarded));
        EXPECT_FALSE(ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial));
        ads.Show(AdFormat::REWARDED, kRewarded);
    }
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "0");
    const auto warnings = LogLinesAt(LogLevel::WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "ad SDK key: not set (\"ad_sdk_key\" in settings.json or KRIMBLE_AD_SDK_KEY); ads are off");
    // Other entries, such as failed loads, are allowed in the trace; only the initialized event is
    // ruled out.
    for (const std::string& e : trace) EXPECT_NE(e, "initialized");
    EXPECT_TRUE(LogLinesAt(LogLevel::ERROR).empty());
}

// The key from the file and from the environment, through every path that logs or records.
TEST_F(SdkTest, TheKeyNeverReachesTheLogOrTheAnalyticsFile) {
    // "ENVkey" takes the place of six characters, so the length stays that of kSdkKey while the
    // first 20 characters differ. The searches below can therefore tell the two keys apart.
    const std::string envKey = "ENVkey" + kSdkKey.substr(6);
    WriteFile("settings.json", R"({"ad_sdk_key": ")" + kSdkKey + R"(", "ad_rewarded_unit": ")" + kRewarded + R"("})");
    WriteFile("remote_config.json", R"({"interstitial_timer": 30})");
    // The variable is set only around UseDataFolder, which reads it, and is removed at once so
    // that later tests in this process do not see it.
    ASSERT_EQ(setenv("KRIMBLE_AD_SDK_KEY", envKey.c_str(), 1), 0);
    sdk.UseDataFolder(TempDir());
    unsetenv("KRIMBLE_AD_SDK_KEY");
    EXPECT_EQ(sdk.adSettings().sdkKey.value, envKey);

    ads.SetSdkKey(sdk.adSettings().sdkKey.value);
    ads.Initialize();
    // Initialize ran with the environment's key; setting the file's key now sends both of them
    // through the SDK.
    ads.SetSdkKey(kSdkKey);
    Frames(1);
    ads.ShowMediationDebugger();
    ads.Load(AdFormat::REWARDED, sdk.adSettings().rewardedUnit.value);
    Advance(2);
    ads.Show(AdFormat::REWARDED, sdk.adSettings().rewardedUnit.value);
    Advance(5);
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "30");
    SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "1");
    SdkModule::Social().LogAppEvent("LevelStart", 1.f, {{std::string(social::kLevelParameter), 1}});
    // A broken settings file that holds the key in a string it cannot finish.
    Settings::Parse(R"({"ad_sdk_key": ")" + kSdkKey, "settings.json");
    // This text is complete JSON, but the key has an x in front, so the form check gets a value
    // that still contains the whole key.
    AdSettings::From(Settings::Parse(R"({"ad_sdk_key": "x)" + kSdkKey + R"("})", "settings.json"), "settings.json",
                     [](const char*) -> const char* { return nullptr; });

    // Without this check the loop below would pass on an empty log and prove nothing.
    EXPECT_FALSE(Log::Captured().empty());
    for (const LogLine& line : Log::Captured()) {
        // Searching for the first 20 characters also catches a key that was logged in shortened
        // form.
        EXPECT_EQ(line.text.find(kSdkKey.substr(0, 20)), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(envKey.substr(0, 20)), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kRewarded), std::string::npos) << line.text;
    }
    const std::string journal = ReadAll(TempDir() + "/analytics.jsonl");
    // Finding the event shows that the journal was written, which gives the two absence checks
    // after it their meaning.
    EXPECT_NE(journal.find("StartGame"), std::string::npos);
    EXPECT_EQ(journal.find(kSdkKey.substr(0, 20)), std::string::npos);
    EXPECT_EQ(journal.find(envKey.substr(0, 20)), std::string::npos);
}

// StartAds clears the trace but not the log, so errors from reading the remote file during
// start-up still count in these tests.
class RemoteVariables : public SdkTest {
protected:
    void StartWith(const std::string& path) {
        StandInAdConfig config;
        config.remoteConfigPath = path;
        StartAds(config);
    }
};

// A quoted "45" and a bare 3 both come back as text, and a name the file lacks gives the caller's
// default.
TEST_F(RemoteVariables, ReadFromTheFileWithDefaultsForMissingNames) {
    StartWith(WriteFile("remote_config.json", R"({"interstitial_timer": "45", "min_level_interstitial": 3})"));
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "45");
    EXPECT_EQ(ads.GetRemoteString("min_level_interstitial", "0"), "3");
    EXPECT_EQ(ads.GetRemoteString("skin_popup_freq", "0"), "0");
    EXPECT_TRUE(LogLinesAt(LogLevel::ERROR).empty());
}

// One bad value refuses the whole file, and reading the variable three times must not repeat the
// error.
TEST_F(RemoteVariables, AMalformedFileGivesOneErrorAndTheDefaults) {
    const std::string path = WriteFile("remote_config.json", R"({"interstitial_timer": [45]})");
    StartWith(path);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "0");
    EXPECT_EQ(LogLinesAt(LogLevel::ERROR),
              std::vector<std::string>{path + ": key 'interstitial_timer': expected a string, number or boolean, got an array; ignored"});
}

// Follows one variable through three states: before initialisation and while offline the default
// is returned, and once the network is back the next read gives 45 with no further Initialize or
// frame.
TEST_F(RemoteVariables, UnknownBeforeInitialisationAndWhileOffline) {
    const std::string path = WriteFile("remote_config.json", R"({"interstitial_timer": "45"})");
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "0");
    Application::SetInternetReachability(Application::Reachability::NOT_REACHABLE);
    StartWith(path);
    EXPECT_TRUE(ads.IsInitialized()) << "the SDK starts offline";
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "0");
    Application::SetInternetReachability(Application::Reachability::VIA_LOCAL_AREA);
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "0"), "45");
}

TEST_F(RemoteVariables, AMissingFileLeavesTheDefaults) {
    StartWith(TempDir() + "/remote_config.json");
    // The default is "7" here, so the result can only be the caller's own fallback.
    EXPECT_EQ(ads.GetRemoteString("interstitial_timer", "7"), "7");
    EXPECT_TRUE(LogLinesAt(LogLevel::ERROR).empty());
}

}  // namespace
}  // namespace krimble::test
