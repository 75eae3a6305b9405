// The remote variables read once the SDK is initialised, with their log lines.

#include "services_fixture.h"

namespace krimble::test {
namespace {

// One remote configuration file and the state expected after launch. The file text is raw JSON, so
// a value can be given as a string or as a number.
struct RemoteCase {
    std::string name;
    std::string file;
    float delay;
    float minLevel;
    std::vector<std::string> lines;  // the info lines of the handler, in order
    bool warned;
};

class RemoteSettings : public ServicesTest, public ::testing::WithParamInterface<RemoteCase> {};

// Picks the handler's lines by how they begin, because the capture also holds lines from the rest
// of the start-up. The order of capture is kept, so a swapped pair of log lines fails the test.
std::vector<std::string> HandlerLines() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Captured())
        if (l.text.rfind("interstitial_delay", 0) == 0 || l.text.rfind("min_level", 0) == 0) out.push_back(l.text);
    return out;
}

TEST_P(RemoteSettings, AreStoredAndLoggedUntilTheFirstValueThatIsNotADecimalInteger) {
    const RemoteCase c = GetParam();
    // Starts from a copy of the current settings so that only the path changes. It must be applied
    // before the launch, as the values are read during start-up.
    StandInAdConfig config = ads.config();
    config.remoteConfigPath = WriteFile("remote_config.json", c.file);
    ads.Configure(config);
    Launch();

    EXPECT_EQ(service().RemoteDelayTime, c.delay);
    EXPECT_EQ(service().RemoteMinLevel, c.minLevel);
    EXPECT_EQ(HandlerLines(), c.lines);
    EXPECT_EQ(Lines(LogLevel::WARNING).size(), c.warned ? 1u : 0u);
}

// The values are taken in the order timer, minimum level, popup frequency, and the first bad one
// ends the reading. In SecondIsAFraction 60 is stored and logged, then "1.5" gives one warning and
// the minimum level stays 0. A timer that cannot be read leaves the initial 3000, but a missing
// one is stored as 0. An empty string counts as unreadable, not as missing, and 99999999999 is
// beyond a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteSettings,
    ::testing::Values(
        RemoteCase{"Strings", R"({"interstitial_timer": "30", "min_level_interstitial": "2", "skin_popup_freq": "4"})",
                   30, 2, {"interstitial_delay30", "min_level2"}, false},
        RemoteCase{"Numbers", R"({"interstitial_timer": 45, "min_level_interstitial": 0})", 45, 0,
                   {"interstitial_delay45", "min_level0"}, false},
        RemoteCase{"Missing", R"({})", 0, 0, {"interstitial_delay0", "min_level0"}, false},
        RemoteCase{"SignsAndSpace", R"({"interstitial_timer": " +7 ", "min_level_interstitial": "-3"})", 7, -3,
                   {"interstitial_delay7", "min_level-3"}, false},
        RemoteCase{"FirstIsText", R"({"interstitial_timer": "soon", "min_level_interstitial": "5"})", 3000, 0, {},
                   true},
        RemoteCase{"SecondIsAFraction", R"({"interstitial_timer": "60", "min_level_interstitial": "1.5"})", 60, 0,
                   {"interstitial_delay60"}, true},
        RemoteCase{"TooLarge", R"({"interstitial_timer": "99999999999"})", 3000, 0, {}, true},
        RemoteCase{"Empty", R"({"interstitial_timer": ""})", 3000, 0, {}, true},
        RemoteCase{"ThirdIsBad", R"({"skin_popup_freq": "often"})", 0, 0, {"interstitial_delay0", "min_level0"},
                   true}),
    [](const ::testing::TestParamInfo<RemoteCase>& info) { return info.param.name; });

TEST_F(ServicesTest, WithoutInternetAtStartUpTheRemoteSettingsAreNeverRead) {
    StandInAdConfig config = ads.config();
    config.remoteConfigPath = WriteFile("remote_config.json", R"({"interstitial_timer": "30"})");
    ads.Configure(config);
    Application::SetInternetReachability(Application::Reachability::NOT_REACHABLE);
    Launch();
    // The connection returns before three more seconds and a reload, which shows that neither of
    // them makes up for the skipped reading.
    Application::SetInternetReachability(Application::Reachability::VIA_CARRIER);
    Advance(3);
    Reload();

    // The file holds 30, so a late reading would show here. The minimum level proves less, since a
    // missing key would also give 0.
    EXPECT_EQ(service().RemoteDelayTime, 3000.f);
    EXPECT_EQ(service().RemoteMinLevel, 0.f);
    EXPECT_TRUE(HandlerLines().empty());
    EXPECT_TRUE(ads.IsInitialized()) << "the SDK itself starts offline";
}

}  // namespace
}  // namespace krimble::test
