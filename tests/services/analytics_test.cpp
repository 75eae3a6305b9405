// The analytics wrapper: exact events of each reporting operation, and the SDKs' start-up at
// every scene load.

#include "services_fixture.h"

#include <functional>

namespace krimble::test {
namespace {

using Analytics = ServicesTest;

// Builds an expected progression event. Its two names are the event text and the level as text, so
// level 4 is "4" here, while the app events carry it as the integer 4. It has no value and no
// parameters, and its time is 0 to match the cleared times in the comparison.
RecordedEvent Progression(std::string kind, std::string first, std::string level) {
    return RecordedEvent{std::move(kind), {std::move(first), std::move(level)}, std::nullopt, {}, 0};
}
// Builds an expected app event, whose single name is the event's own. Passing nullopt states that
// no value was sent, which is different from a value of 0.
RecordedEvent App(std::string name, std::optional<float> value, EventParameters parameters) {
    return RecordedEvent{"app", {std::move(name)}, value, std::move(parameters), 0};
}

// One reporting operation with everything it must leave behind. The level goes into the store
// before the call, so a case can tell whether the operation reads the stored level or uses its own
// argument.
struct ReportCase {
    std::string name;
    int level;
    std::function<void()> report;
    std::vector<RecordedEvent> events;
    std::string line;  // empty: none
};

class AnalyticsReports : public ServicesTest, public ::testing::WithParamInterface<ReportCase> {};

// The office is never launched here, so no start-up event of an SDK reaches the journal and the
// whole journal can be compared. An extra, missing or reordered event fails the case.
TEST_P(AnalyticsReports, SendExactlyTheirEventsInOrder) {
    const ReportCase& c = GetParam();
    KeyValueStore::Default().Set("level", c.level);
    c.report();

    std::vector<RecordedEvent> sent = sdk.journal().events();
    // Event times are part of the comparison and vary with the run, so they are set to the 0 that
    // the helpers use.
    for (RecordedEvent& e : sent) e.time = 0;
    EXPECT_EQ(sent, c.events);
    // An empty line expects no info line at all, so an operation that starts to log fails its
    // case.
    EXPECT_EQ(Lines(LogLevel::INFO), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
}

const EventParameters kNone;

// The stored level and the argument differ on purpose where both exist: Upgrade stores 2 but must
// report the 14 it was given, and LevelEvent sends 9. RWComplete must leave the stored 7 out, and
// Interstitial sends the stored 5 as its description, not as a level.
INSTANTIATE_TEST_SUITE_P(
    Each, AnalyticsReports,
    ::testing::Values(
        ReportCase{"GameStart", 4, [] { OrvAnalytics::OnGameStart(); },
                   {Progression("start", "StartGame", "4"), App("LevelStart", 1.f, {{"level", 4}})},
                   "OYUN BASLADİ LV 4"},
        ReportCase{"GameSuccess", 3, [] { OrvAnalytics::OnGameSuccess(0); },
                   {Progression("complete", "levelcomplete", "3"), App("LevelComplete", 1.f, {{"level", 3}})},
                   "3. LEVELe Geçti , 0 SANİYE SÜRDÜ "},
        ReportCase{"GameOver", 12, [] { OrvAnalytics::OnGameOver(8); },
                   {Progression("fail", "levelfail", "12"), App("LevelFail", 1.f, {{"level", 12}})},
                   "12. LEVELe geçti , 8 SANİYE SÜRDÜ "},
        ReportCase{"RWStart", 7, [] { OrvAnalytics::OnRWStart("tools_2"); },
                   {App("rvStart", 1.f, {{"level", 7}, {"description", std::string("tools_2")}})}, ""},
        ReportCase{"RWComplete", 7, [] { OrvAnalytics::OnRWComplete("getprizeitem"); },
                   {App("RWCompleted", 1.f, {{"description", std::string("getprizeitem")}})}, ""},
        ReportCase{"Interstitial", 5, [] { OrvAnalytics::OnShowinterstitial(); },
                   {App("InterstitialComplete", 1.f, {{"description", 5}})}, ""},
        ReportCase{"Upgrade", 2, [] { OrvAnalytics::OnUpgrade("masa", 14); },
                   {App("OnUpgrade", 1.f, {{"level", 14}, {"description", std::string("masa")}})}, ""},
        ReportCase{"RewardedShow", 2, [] { OrvAnalytics::OnRewardedShow(); },
                   {App("showRewarded", 1.f, {{"description", 1}})}, ""},
        ReportCase{"ABTestCharacter", 2, [] { OrvAnalytics::ABTestCharacter(3); },
                   {App("ABTestSkinPopupFreq", 1.f, {{"description", 3}})}, ""},
        ReportCase{"ABTestAds", 2, [] { OrvAnalytics::ABTestAds(-1); },
                   {App("ABTestAds", 1.f, {{"description", -1}})}, ""},
        ReportCase{"LevelEvent", 2, [] { OrvAnalytics().LogLevelEvent(9); },
                   {App("level", std::nullopt, {{"lv", 9}})}, ""}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The level changes between two calls with no reload in between. A level cached at start-up or at
// the first call would make the second event carry 1 instead of 2.
TEST_F(Analytics, TheLevelIsReadAtEachCall) {
    KeyValueStore::Default().Set("level", 1);
    OrvAnalytics::OnGameStart();
    KeyValueStore::Default().Set("level", 2);
    OrvAnalytics::OnGameStart();
    ASSERT_EQ(AppEvents("LevelStart").size(), 2u);
    EXPECT_EQ(AppEvents("LevelStart")[1].parameters, (EventParameters{{"level", 2}}));
}

TEST_F(Analytics, TheSocialSdkStartsOnceAndEachLaterLoadOnlyActivatesTheApp) {
    // The link must be in place before the launch, because the social SDK starts while the scene
    // loads.
    social.SetAppLink("krimble://open?request_ids=12,34&ref=x");
    Launch();
    Frames(1);
    const RecordedEvent achievement =
        App(std::string(social::kAchievementUnlockedEvent), std::nullopt,
            {{"description", std::string("Clicked 'Log AppEvent' button")}});
    ASSERT_EQ(AppEvents(achievement.names[0]).size(), 1u);
    RecordedEvent got = AppEvents(achievement.names[0])[0];
    got.time = 0;
    EXPECT_EQ(got, achievement);
    EXPECT_EQ(social.activations(), 1);
    EXPECT_TRUE(sdk.analytics().IsInitialized());

    // Each load activates the app once: one activation from the launch and two from these reloads
    // make the 3 below. The achievement event belongs to the SDK's first start, so its count stays
    // at 1.
    Reload();
    Reload();
    EXPECT_EQ(social.activations(), 3);
    EXPECT_EQ(AppEvents(achievement.names[0]).size(), 1u) << "no second achievement event";
    EXPECT_TRUE(Lines(LogLevel::ERROR).empty());
}

TEST_F(Analytics, ASocialSdkThatFailsToStartGivesOneErrorAndNoFurtherStartUpCalls) {
    // Set before the launch, since the start is tried during the first scene load.
    social.SetInitializationFails(true);
    Launch();
    Frames(1);
    EXPECT_EQ(Lines(LogLevel::ERROR), std::vector<std::string>{"social SDK: failed to initialise"});
    EXPECT_EQ(social.activations(), 0);
    // The whole journal is empty, so the achievement event is missing too: it depends on a
    // successful start.
    EXPECT_TRUE(sdk.journal().events().empty());

    OrvAnalytics::OnRWComplete("X5");
    EXPECT_EQ(AppEvents("RWCompleted").size(), 1u) << "reports are still handed to the SDK";
}

TEST_F(Analytics, WhileTheSocialSdkCoversTheGameTimeStandsStill) {
    Launch();
    Frames(1);
    ASSERT_TRUE(social.RaisePause(true));
    Frames(1);
    // A time scale of 0 stops game time but not the frames, so the reload that follows still
    // completes while the game is paused.
    EXPECT_EQ(Time::timeScale(), 0.f);
    Reload();  // the callback outlives the component that installed it
    ASSERT_TRUE(social.RaisePause(false));
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace krimble::test
