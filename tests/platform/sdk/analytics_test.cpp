// The event journal, the analytics and social stand-ins, and what a relaunch resets.

#include "sdk_fixture.h"

#include <sys/stat.h>

namespace krimble::test {
namespace {

// getline drops the line ends and yields no empty last entry after a final one: "a\nb\n" gives two
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The folders in the path do not exist yet, so the journal has to create them before its first
// write. Five frames of 0.1 s put the 0.5 in the time field.
TEST_F(SdkTest, EventsAreWrittenAsJsonLinesAndReadBack) {
    const std::string path = TempDir() + "/nested/folder/analytics.jsonl";
    sdk.journal().SetFile(path);
    Frames(5);
    SdkModule::Analytics().Initialize();
    SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "4");
    SdkModule::Analytics().SendProgression(ProgressionStatus::FAIL, "levelfail");
    SdkModule::Social().LogAppEvent("rvStart", 1.f,
                                    {{std::string(social::kLevelParameter), 7},
                                     {std::string(social::kDescriptionParameter), "tools_2"}});
    // Quotes and non-ASCII bytes have to survive escaping: the event must stay on one line and
    // read back equal to the one in memory.
    SdkModule::Social().LogAppEvent(social::kAchievementUnlockedEvent, std::nullopt,
                                    {{std::string(social::kDescriptionParameter), "Clicked \"Log\" \xc3\xa7"}});

    const std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"kind":"start","names":["StartGame","4"],"value":null,"parameters":{},"time":0.5})");
    EXPECT_EQ(lines[2],
              R"({"kind":"app","names":["rvStart"],"value":1.0,"parameters":{"level":7,"description":"tools_2"},"time":0.5})")
        << "parameters keep the order they were given in";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<RecordedEvent> back = FromJsonLine(lines[i]);
        ASSERT_TRUE(back) << lines[i];
        EXPECT_EQ(*back, sdk.journal().events()[i]);
    }
    // A level that was not given adds no name, so this event has one where the first has two.
    EXPECT_EQ(sdk.journal().events()[1].names, std::vector<std::string>{"levelfail"});
    EXPECT_EQ(sdk.journal().events()[3].value, std::nullopt);
}

// TakeNew moves a read position forward and removes nothing: the calls give 2, 0 and 1 events
// while events() still holds all 3.
TEST_F(SdkTest, TheRunnerReadsTheEventsSinceItsLastCall) {
    EventJournal& j = sdk.journal();
    EXPECT_TRUE(j.file().empty()) << "tests run in memory unless a file is set";
    SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "1");
    SdkModule::Analytics().SendProgression(ProgressionStatus::COMPLETE, "levelcomplete", "1");
    EXPECT_EQ(j.TakeNew().size(), 2u);
    EXPECT_TRUE(j.TakeNew().empty());
    SdkModule::Social().LogAppEvent("LevelComplete", 1.f, {{std::string(social::kLevelParameter), 1}});
    const std::vector<RecordedEvent> fresh = j.TakeNew();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].kind, "app");
    EXPECT_EQ(j.events().size(), 3u);
}

// The failed write is reported for the first event and not repeated for the next two, so a bad
// path does not fill the log.
TEST_F(SdkTest, AnUnwritableJournalReportsOnceAndKeepsEventsInMemory) {
    sdk.journal().SetFile(TempDir());  // a folder cannot be appended to
    for (int i = 0; i < 3; ++i) SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "1");
    EXPECT_EQ(LogLinesAt(LogLevel::ERROR).size(), 1u);
    EXPECT_EQ(sdk.journal().events().size(), 3u);
}

TEST_F(SdkTest, TheJournalWritesOnlyARegularFileOfItsFolder) {
    // A link in the data folder would have the lines written elsewhere; a FIFO would block the
    // game until someone read it.
    const std::string elsewhere = WriteFile("elsewhere.txt", "untouched");
    const std::string folder = TempDir() + "/data";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(elsewhere, folder + "/linked.jsonl");
    // If the FIFO were not made, the journal could create an ordinary file under that name and no
    // error would follow, so the test stops here.
    ASSERT_EQ(mkfifo((folder + "/fifo.jsonl").c_str(), 0600), 0);
    for (const char* name : {"linked.jsonl", "fifo.jsonl"}) {
        Log::ClearCapture();
        // Setting a new file lets its failure be reported again. With the log capture cleared per
        // name, two events give one error for each file, and 2 x 2 events stay in memory.
        sdk.journal().SetFile(folder + "/" + name);
        SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "1");
        SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "2");
        ASSERT_EQ(LogLinesAt(LogLevel::ERROR).size(), 1u) << name;
    }
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
    EXPECT_EQ(sdk.journal().events().size(), 4u) << "kept in memory";
}

// The last four lines have all the keys and go wrong in a single field each: a numeric kind, a
// numeric name, a text value and an array as a parameter. The parser must check types as well as
// the presence of keys.
TEST(JournalLines, RefuseWhatTheJournalNeverWrites) {
    for (const char* line : {"", "[]", "{\"kind\":\"app\"}", R"({"kind":1,"names":[],"value":null,"parameters":{},"time":0})",
                             R"({"kind":"app","names":[1],"value":null,"parameters":{},"time":0})",
                             R"({"kind":"app","names":[],"value":"x","parameters":{},"time":0})",
                             R"({"kind":"app","names":[],"value":null,"parameters":{"a":[1]},"time":0})"})
        EXPECT_FALSE(FromJsonLine(line)) << line;
}

TEST_F(SdkTest, SocialStartsInTheNextFrameAndItsPauseCallbackStopsGameTime) {
    StandInSocial& social = *sdk.standInSocial();
    int completions = 0;
    std::vector<bool> pauses;
    SdkModule::Social().Initialize([&] { ++completions; },
                                   [&](bool paused) {
                                       pauses.push_back(paused);
                                       Time::SetTimeScale(paused ? 0.f : 1.f);
                                   });
    // This second call comes before the first has finished. Adding 100 makes a wrongly run
    // callback easy to tell apart: 101 instead of 1.
    SdkModule::Social().Initialize([&] { completions += 100; }, nullptr);
    EXPECT_FALSE(social.IsInitialized());
    Frames(1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completions, 1) << "a second start-up does nothing";

    // The preset text makes a callback that did not run show up in the check below.
    std::string link = "unset";
    social.FetchAppLink([&](const std::string& url) { link = url; });
    social.ActivateApp();
    EXPECT_TRUE(social.RaisePause(true));
    EXPECT_TRUE(pauses.empty()) << "callbacks run in the frame";
    Frames(1);
    EXPECT_EQ(link, "");
    EXPECT_EQ(social.activations(), 1);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    // Read after the frame that ran the pause callback, so the time scale is already 0 and the
    // five frames must add exactly nothing. Callbacks still run in paused frames, otherwise the
    // resume below could not arrive.
    const float before = Time::time();
    Frames(5);
    EXPECT_EQ(Time::time(), before) << "game time stands still while the SDK covers the game";
    social.RaisePause(false);
    Frames(1);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SdkTest, SocialStartUpCanFail) {
    StandInSocial& social = *sdk.standInSocial();
    social.SetInitializationFails(true);
    // Starts as true so that the test also fails if the callback is not run: completion is called
    // after a failed start too, and the caller has to ask IsInitialized.
    bool sawInitialized = true;
    social.Initialize([&] { sawInitialized = social.IsInitialized(); }, nullptr);
    Frames(1);
    EXPECT_FALSE(sawInitialized);
    EXPECT_FALSE(social.RaisePause(true)) << "no pause callback was given";
}

// The relaunch clears what belonged to the running game, namely the start-up state and the
// subscribers, and keeps auto mode, the forced failures and the journal, which the runner sets or
// reads from outside.
TEST_F(SdkTest, ARelaunchStartsTheSdksAfreshButKeepsTheRunnerSettings) {
    StartAds();
    ads.SetAuto(false);
    ads.FailLoads(AdFormat::INTERSTITIAL, FailMode::EVERY);
    sdk.standInSocial()->Initialize(nullptr, nullptr);
    SdkModule::Analytics().SendProgression(ProgressionStatus::START, "StartGame", "1");
    Frames(1);
    ASSERT_TRUE(sdk.standInSocial()->IsInitialized());

    engine.Relaunch();
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_TRUE(ads.initialized.empty()) << "subscribers belonged to the old launch";
    EXPECT_FALSE(sdk.standInSocial()->IsInitialized());
    EXPECT_FALSE(SdkModule::Analytics().IsInitialized());
    EXPECT_FALSE(ads.autoMode());
    EXPECT_EQ(sdk.journal().events().size(), 1u);

    // The start-up is repeated by hand since the relaunch undid it. Auto mode is still off, where
    // nothing fills by itself, but a forced failure arrives within one frame.
    ads.SetSdkKey(kSdkKey);
    ads.Initialize();
    Frames(1);
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    bool failed = false;
    // Subscribing after Load is early enough, because events wait for the next frame.
    ads.interstitial.loadFailed.Subscribe([&](const std::string&, AdError) { failed = true; });
    Frames(1);
    EXPECT_TRUE(failed) << "the forced failures survive the relaunch";
}

TEST_F(SdkTest, MediationDebuggerReportsCountsInOneLine) {
    // Called before start-up on purpose, to get the short report that is checked first.
    ads.ShowMediationDebugger();
    StartAds();
    ads.Load(AdFormat::REWARDED, kRewarded);
    // Two seconds exceed the 1.00 s latency named in the report, so the rewarded unit counts as
    // ready. The banner is created but not shown, hence "banners 1 (shown 0)".
    Advance(2);
    ads.CreateBanner(kBanner, BannerPosition::TOP_CENTER);
    ads.ShowMediationDebugger();
    const auto info = LogLinesAt(LogLevel::INFO);
    // Other information lines may lie between the two reports, so only the first and the last are
    // compared.
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info.front(), "ad mediation debugger: the ad SDK is not initialised");
    EXPECT_EQ(info.back(),
              "ad mediation debugger: stand-in network, auto mode, fill rate 1.00, load latency 1.00 s; "
              "interstitial units 0 (ready 0), rewarded units 1 (ready 1), banners 1 (shown 0)");
}

}  // namespace
}  // namespace krimble::test
