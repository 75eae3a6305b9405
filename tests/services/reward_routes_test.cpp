// Rewarded views: the start event of each route, what a display grants, and the route's life
// through replacements, failures and unknown strings.

#include "progress/game_const.h"
#include "services_fixture.h"

namespace krimble::test {
namespace {

// Starts each test in a launched office at level 7. Rewarded ads do not become ready by
// themselves, so a test decides when a view can be shown.
class RewardRoutes : public ServicesTest {
protected:
    // The base set-up must come first: it replaces the default store, and a level written earlier
    // would be lost.
    void SetUp() override {
        ServicesTest::SetUp();
        KeyValueStore::Default().Set("level", 7);
        Launch();
    }
    int Coins() const { return KeyValueStore::Default().Get("coin"); }
};

// A route string with its index and the description its start event must carry.
struct StartCase {
    std::string route;
    int index;
    std::string description;  // empty: no start event
};

class RewardRouteStart : public RewardRoutes, public ::testing::WithParamInterface<StartCase> {};

// No ad is ready in these cases, yet the start event is expected: it reports the request, not the
// view.
TEST_P(RewardRouteStart, SendsTheRouteTextWithTheLevelAndKeepsTheRoute) {
    const StartCase c = GetParam();
    // 9 is not used as an index by the cases, so a route that wrongly stores its index is noticed.
    service().currentIndex = 9;
    service().ShowRewarded(c.route, c.index);

    const std::vector<RecordedEvent> starts = AppEvents("rvStart");
    if (c.description.empty()) {
        EXPECT_TRUE(starts.empty());
    } else {
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].value, 1.f);
        EXPECT_EQ(starts[0].parameters,
                  (EventParameters{{"level", 7}, {"description", c.description}}));
    }
    // Even a string that names no route is kept here; it is cleared only when a view is displayed.
    EXPECT_EQ(service().currentRw, c.route);
    EXPECT_EQ(service().currentIndex, c.route == "tools_" ? c.index : 9) << "only the tools route has an index";
    EXPECT_EQ(CountLines("Rewarded is not ready."), 1);
}

// Routes match by their exact text. "tools_" with index 12 is reported as "tools_12", but
// "tools_3" passed as the route is unknown, as are "x5" and "skipcase" with their different case.
INSTANTIATE_TEST_SUITE_P(
    EachRoute, RewardRouteStart,
    ::testing::Values(StartCase{"upgradefurniture", 0, "upgradefurniture"}, StartCase{"upgradedecor", 0, "upgradedecor"},
                      StartCase{"upgradetorture", 0, "upgradetorture"}, StartCase{"specialduty", 0, "specialduty"},
                      StartCase{"tools_", 3, "tools_3"}, StartCase{"tools_", 12, "tools_12"},
                      StartCase{"getprizeitem", 0, "getprizeitem"}, StartCase{"X5", 0, "X5"},
                      StartCase{"skipCase", 0, "skipCase"}, StartCase{"freeCoin", 0, "freeCoin"},
                      StartCase{"x5", 0, ""}, StartCase{"tools_3", 3, ""}, StartCase{"skipcase", 0, ""},
                      StartCase{"", 0, ""}));

// The reward is paid at the display, 200 + 5 * 300 = 1700, while the scene reload waits for the ad
// to close. The order matters: a reload at the display would start the next case behind the ad.
TEST_F(RewardRoutes, X5CreditsFiveFeesAtTheDisplayAndReloadsOnceTheAdClosesWhileTheServiceStays) {
    KeyValueStore::Default().Set("coin", 200);
    GameConst::currentMusteriFiyat = 300;
    // Kept to show that the same service object is still in place after the reload.
    AdsManagerKrimble* before = AdsManagerKrimble::Instance;
    const int loads = Loads(AdFormat::REWARDED);

    ShowAndDisplay("X5");
    EXPECT_EQ(Coins(), 1700);
    EXPECT_EQ(service().currentRw, "");
    EXPECT_EQ(Loads(AdFormat::REWARDED), loads + 1) << "the next view is asked for";
    Frames(3);
    // The one load counted is the launch itself.
    EXPECT_EQ(engine.sceneLoads(), 1) << "the next case waits for the ad on screen";
    EXPECT_TRUE(AdsManagerKrimble::FullScreenAdUp());
    ads.Hide(AdFormat::REWARDED);
    Frames(1);
    EXPECT_FALSE(AdsManagerKrimble::FullScreenAdUp());
    EXPECT_EQ(engine.sceneLoads(), 2) << "reloaded at the end of the frame the ad closed in";
    EXPECT_EQ(AdsManagerKrimble::Instance, before);
    const std::vector<RecordedEvent> done = AppEvents("RWCompleted");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].value, 1.f);
    EXPECT_EQ(done[0].parameters, (EventParameters{{"description", std::string("X5")}}));
}

// Five fees of 500 would give 2147485500, which is 1853 above the largest 32-bit integer. The sum
// must stop at that limit and not wrap to a negative balance.
TEST_F(RewardRoutes, X5NearTheTopOfTheCoinRangeStopsThere) {
    KeyValueStore::Default().Set("coin", 2147483000);
    GameConst::currentMusteriFiyat = 500;
    ShowAndDisplay("X5");
    EXPECT_EQ(Coins(), 2147483647);
}

// Only one route is held at a time. Both requests send a start event, but the display pays the
// latest one alone: 5 * 300 = 1500 from an empty balance.
TEST_F(RewardRoutes, ASecondRequestBeforeTheDisplayReplacesTheRoute) {
    GameConst::currentMusteriFiyat = 300;
    service().ShowRewarded("skipCase", 0);  // not ready yet
    ShowAndDisplay("X5");

    EXPECT_EQ(Coins(), 1500);
    EXPECT_EQ(AppEvents("rvStart").size(), 2u);
    ASSERT_EQ(AppEvents("RWCompleted").size(), 1u);
    EXPECT_EQ(AppEvents("RWCompleted")[0].parameters, (EventParameters{{"description", std::string("X5")}}));
    EXPECT_TRUE(Lines(LogLevel::ERROR).empty()) << "skipCase was never granted, so its owner was never needed";
}

// The trailing space makes this a different string from "X5". The ad is still shown, and clearing
// the route at its display keeps it from reaching a later view.
TEST_F(RewardRoutes, ARouteOutsideTheTableGrantsNothingAndIsClearedAtTheDisplay) {
    GameConst::currentMusteriFiyat = 300;
    ShowAndDisplay("X5 ");
    EXPECT_EQ(service().currentRw, "");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(engine.sceneLoads(), 1);
    EXPECT_TRUE(AppEvents("rvStart").empty());
    EXPECT_TRUE(AppEvents("RWCompleted").empty());
}

// The ad is shown past the service, so no route is set when the display is reported. That is a
// normal case and must not log an error.
TEST_F(RewardRoutes, ADisplayWithoutARouteOnlyAsksForTheNextView) {
    const int loads = Loads(AdFormat::REWARDED);
    ads.ForceReady(AdFormat::REWARDED, true);
    ads.Show(AdFormat::REWARDED, kRewardedUnit);  // shown by nobody's request
    ads.ReportDisplayed(AdFormat::REWARDED);
    Frames(1);
    EXPECT_EQ(Loads(AdFormat::REWARDED), loads + 1);
    EXPECT_TRUE(AppEvents("RWCompleted").empty());
    EXPECT_TRUE(Lines(LogLevel::ERROR).empty());
}

TEST_F(RewardRoutes, AFailedDisplayGrantsNothingKeepsTheRouteAndLoadsAtOnce) {
    GameConst::currentMusteriFiyat = 300;
    ads.ForceReady(AdFormat::REWARDED, true);
    ads.FailDisplay(AdFormat::REWARDED);  // the next show fails
    service().ShowRewarded("X5", 0);
    // Counted before the frame in which the failure arrives, so the increase below comes from the
    // failure alone.
    const int loads = Loads(AdFormat::REWARDED);
    Frames(1);

    EXPECT_EQ(service().currentRw, "X5");
    EXPECT_EQ(Loads(AdFormat::REWARDED), loads + 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(AppEvents("RWCompleted").empty());

    // The kept route is what the next displayed view grants.
    ads.Show(AdFormat::REWARDED, kRewardedUnit);
    // This display comes without a new request, so the 1500 coins can only come from the route
    // left by the failed view.
    ads.ReportDisplayed(AdFormat::REWARDED);
    Frames(1);
    EXPECT_EQ(Coins(), 1500);
}

// One full-screen ad at a time: a request while one is up would take over the route its grant
// pays. What waits for the ad runs when it closes, or at once when it fails to show.
TEST_F(RewardRoutes, AnAdUpTakesNoSecondRequestAndWhatWaitsForItRunsWhenItEnds) {
    GameConst::currentMusteriFiyat = 300;
    int shown = 0;
    // The callbacks hold a reference to the local counter, so each one has to run before the test
    // ends. The steps below see to that.
    AdsManagerKrimble::WhenAdClosed([&] { ++shown; });
    EXPECT_EQ(shown, 1) << "no ad up: at once";

    ShowAndDisplay("X5");
    AdsManagerKrimble::WhenAdClosed([&] { ++shown; });
    // The request is refused before its start event is sent, which is why the count below stays at
    // 1.
    service().ShowRewarded("skipCase", 0);
    EXPECT_EQ(AppEvents("rvStart").size(), 1u) << "the second request was not made";
    EXPECT_EQ(shown, 1);
    ads.Hide(AdFormat::REWARDED);
    Frames(1);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(AdsManagerKrimble::FullScreenAdUp());

    ads.ForceReady(AdFormat::REWARDED, true);
    ads.FailDisplay(AdFormat::REWARDED);
    service().ShowRewarded("skipCase", 0);
    // Between the call to show and the frame that reports the failure, the ad counts as being up.
    // The callback is therefore held for that one frame.
    AdsManagerKrimble::WhenAdClosed([&] { ++shown; });
    EXPECT_TRUE(AdsManagerKrimble::FullScreenAdUp());
    Frames(1);
    EXPECT_EQ(shown, 3) << "a view that failed to show holds nothing back";
    EXPECT_FALSE(AdsManagerKrimble::FullScreenAdUp());
}

struct OwnerCase {
    std::string route;
    std::string owner;
};

class RewardRouteOwner : public RewardRoutes, public ::testing::WithParamInterface<OwnerCase> {};

// The office holds only the ad service and the analytics, so none of the owners can be found. The
// route must clear all the same, or the next view would try it again.
TEST_P(RewardRouteOwner, WithoutItsOwnerInTheSceneOneErrorNoCompletionAndTheRouteClears) {
    const OwnerCase c = GetParam();
    ShowAndDisplay(c.route);
    EXPECT_EQ(Lines(LogLevel::ERROR), std::vector<std::string>{"rewarded view \"" + c.route + "\": no " + c.owner +
                                                               " in the scene; nothing granted"});
    EXPECT_TRUE(AppEvents("RWCompleted").empty());
    EXPECT_EQ(service().currentRw, "");
    EXPECT_EQ(engine.sceneLoads(), 1);
}

// X5 is absent because it pays straight into the store and needs no owner. The tools route has its
// own test, since it reports a completion even when its owner is missing.
INSTANTIATE_TEST_SUITE_P(EachOwnedRoute, RewardRouteOwner,
                         ::testing::Values(OwnerCase{"upgradefurniture", "UnlockManager"},
                                           OwnerCase{"upgradedecor", "UnlockManager"},
                                           OwnerCase{"upgradetorture", "UnlockManager"},
                                           OwnerCase{"specialduty", "KrimbleManager"},
                                           OwnerCase{"getprizeitem", "KrimbleManager"},
                                           OwnerCase{"skipCase", "KrimbleManager"},
                                           OwnerCase{"freeCoin", "KrimbleManager"}));

// The unlock does not depend on the tool bar, so it holds although the error is logged. Unlike the
// other routes with a missing owner, this one still sends its completion, with the index joined to
// the text: "tools_" and 3 give "tools_3".
TEST_F(RewardRoutes, ToolsUnlocksTheToolForGoodEvenWithoutAToolBarAndReportsItsIndex) {
    ShowAndDisplay("tools_", 3);
    EXPECT_EQ(GameConst::isUnlocked(3), 2);
    EXPECT_EQ(Lines(LogLevel::ERROR),
              std::vector<std::string>{"rewarded view \"tools_\": no TouchManager in the scene; nothing granted"});
    const std::vector<RecordedEvent> done = AppEvents("RWCompleted");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].parameters, (EventParameters{{"description", std::string("tools_3")}}));
    EXPECT_EQ(service().currentRw, "");
}

// The request is not remembered as a wish to show. The ad becomes ready afterwards and five
// seconds pass, but only the single load was asked for.
TEST_F(RewardRoutes, ANotReadyViewLogsAndAsksForOneLoadWithoutShowingLater) {
    const int loads = Loads(AdFormat::REWARDED);
    service().ShowRewarded("X5", 0);
    EXPECT_EQ(Loads(AdFormat::REWARDED), loads + 1);
    ads.ForceReady(AdFormat::REWARDED, true);
    Advance(5);
    EXPECT_FALSE(ads.overlay().visible) << "the player must ask again";
    EXPECT_EQ(Coins(), 0);
}

// Both formats follow the same retry rule, so they run through the same steps.
TEST_F(RewardRoutes, ALoadThatFailsIsRetriedAfterTwoSecondsOfGameTime) {
    for (AdFormat f : {AdFormat::REWARDED, AdFormat::INTERSTITIAL}) {
        SCOPED_TRACE(std::string(ToString(f)));
        ads.ForceReady(f, false);  // drops the ad and keeps later loads empty
        ads.ClearForcedReady(f);
        ads.FailLoads(f, FailMode::EVERY);
        if (f == AdFormat::REWARDED) service().LoadRewardedAd();
        else service().LoadInterstitial();
        const int loads = Loads(f);
        Frames(1);  // the failure arrives
        // 1.9 s is just short of the wait and the next 0.2 s passes it, so the retry is pinned to
        // about two seconds after the failure.
        Advance(1.9);
        EXPECT_EQ(Loads(f), loads);
        Advance(0.2);
        EXPECT_EQ(Loads(f), loads + 1);
        // Frames keep running at a time scale of 0. A retry timed by frames or by real time would
        // load during these five seconds.
        Time::SetTimeScale(0);
        Advance(5);
        EXPECT_EQ(Loads(f), loads + 1) << "game time stands still, and so does the retry";
        Time::SetTimeScale(1);
        // Long enough for one more retry but not for two, as each failure starts its own wait of
        // two seconds.
        Advance(2.1);
        EXPECT_EQ(Loads(f), loads + 2) << "without limit";
        // With failures off, the pending retry can run its course before the other format has its
        // turn.
        ads.FailLoads(f, FailMode::OFF);
        Advance(3);
    }
}

TEST_F(RewardRoutes, AnEarnedRewardRaisesOnReceiveRewardAndTheClosedViewLoadsTheNext) {
    int raised = 0;
    AdsManagerKrimble::OnReceiveReward += [&raised] { ++raised; };
    // An unknown route keeps grants and scene reloads out of the test. The event is still raised,
    // so it depends on the earned reward and not on the route.
    ShowAndDisplay("bogus");
    // The display has already asked for one load, so counting starts after it and the increase
    // belongs to the close.
    const int loads = Loads(AdFormat::REWARDED);
    ads.Hide(AdFormat::REWARDED, true);
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Loads(AdFormat::REWARDED), loads + 1);

    // The event is static and its handler refers to the local counter. Clearing it drops that
    // reference and sets up the case without a subscriber.
    AdsManagerKrimble::OnReceiveReward.Clear();
    ShowAndDisplay("bogus");
    ads.Hide(AdFormat::REWARDED, true);
    Frames(1);  // no subscriber: nothing to raise, nothing breaks
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace krimble::test
