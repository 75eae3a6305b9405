// One ad service for the whole run: start-up once, survival across reloads, the deployment's
// key and units, and how far the placements are set up.

#include "services_fixture.h"
#include "services/reward_routes.h"

namespace krimble::test {
namespace {

using AdServiceLifecycle = ServicesTest;

// Skips objects already marked as destroyed that the scene order still lists, so a reload's
// surplus copy is not counted.
int ServiceCount(Engine& engine) {
    int n = 0;
    for (GameObject* o : engine.SceneOrder())
        if (o->GetComponent<AdsManagerKrimble>() && !o->IsDestroyed()) ++n;
    return n;
}

TEST_F(AdServiceLifecycle, TheFirstInstanceServesTheRunAndEachReloadsCopyDestroysItself) {
    Launch();
    AdsManagerKrimble* first = AdsManagerKrimble::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(first->RemoteDelayTime, 0.f) << "read from the remote variables: none are set, so \"0\"";

    // Leaves a route open on purpose: currentRw is then state that only the first instance has,
    // and it shows below that the reloads did not replace it.
    first->ShowRewarded("skipCase", 0);  // not ready: the route waits
    Reload();
    Reload();

    // Comparing the pointer proves more than the count does: a new copy that replaced the old one
    // would also leave exactly one service.
    EXPECT_EQ(AdsManagerKrimble::Instance, first);
    EXPECT_EQ(ServiceCount(engine), 1);
    EXPECT_EQ(first->currentRw, "skipCase") << "the route in progress outlives the case";
    EXPECT_EQ(CountLines("is ready."), 1) << "start-up runs once per run";
    EXPECT_EQ(CountLines("ad SDK: initialised (key: set)"), 1) << "the SDK is initialised once per run";
    EXPECT_EQ(Loads(AdFormat::REWARDED), 2) << "the placement set-up's load and the request's, none per reload";
    EXPECT_EQ(ads.banners().size(), 1u);

    // From here on the test goes through Instance again and leaves the old pointer alone, as the
    // relaunch builds a new service.
    engine.Relaunch();
    Frames(1);
    EXPECT_NE(AdsManagerKrimble::Instance, nullptr);
    EXPECT_EQ(AdsManagerKrimble::Instance->currentRw, "") << "a new run starts a new service";
    // The captured log covers both runs, so the second start-up brings the total to two.
    EXPECT_EQ(CountLines("ad SDK: initialised (key: set)"), 2);
}

TEST_F(AdServiceLifecycle, ALaterCopyTakesOverWhenTheServiceObjectIsGone) {
    Launch();
    // With the holder gone, the copy that the next reload brings must become the instance instead
    // of destroying itself as a duplicate.
    Destroy(AdsManagerKrimble::Instance->gameObject());
    Frames(1);
    EXPECT_EQ(AdsManagerKrimble::Instance, nullptr) << "no dangling instance";
    Reload();
    ASSERT_NE(AdsManagerKrimble::Instance, nullptr);
    EXPECT_EQ(ServiceCount(engine), 1);
}

TEST_F(AdServiceLifecycle, WithoutAKeyOneWarningWithoutSecretsAndNoAdIsEverReady) {
    // The units stay set, so the missing key alone has to keep the ads off, and there are still
    // unit names that could leak into the log.
    AdSettings unitsOnly = TestAccount();
    unitsOnly.sdkKey = {};
    // Set before Launch, because the start-up is what reads the key and the units.
    sdk.SetAdSettings(unitsOnly);
    Launch();

    AdsManagerKrimble& s = service();
    s.ShowRewarded("X5", 0);
    s.ShowIntersitial();
    // Time enough for a retry or a repeated warning to appear before the warnings are counted.
    Advance(10);
    ads.ForceReady(AdFormat::REWARDED, true);  // even a forced fill needs a running SDK
    s.ShowRewarded("X5", 0);
    Frames(1);

    EXPECT_EQ(Lines(LogLevel::WARNING).size(), 1u);
    EXPECT_FALSE(s.IsRewardedAdReady());
    EXPECT_FALSE(s.IsIntersitialReady());
    // One line for each of the two ShowRewarded calls, the one after the forced fill included.
    EXPECT_EQ(CountLines("Rewarded is not ready."), 2);
    EXPECT_EQ(KeyValueStore::Default().Get("coin"), 0) << "nothing granted";
    for (const LogLine& l : Log::Captured())
        for (const std::string& secret : {kInterstitialUnit, kRewardedUnit, kBannerUnit})
            EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
}

TEST_F(AdServiceLifecycle, TheKeyAndUnitsComeFromTheDeploymentAndReachNoLogNorEventNorSceneField) {
    EXPECT_EQ(ComponentRegistry::Find("AdsManagerKrimble")->FindField("sdkKey"), nullptr)
        << "a scene file cannot hold a key";
    Launch();
    // Forced, so that neither show depends on how long a load takes.
    ads.ForceReady(AdFormat::REWARDED, true);
    ads.ForceReady(AdFormat::INTERSTITIAL, true);
    service().ShowRewarded("X5", 0);
    ads.ReportDisplayed(AdFormat::REWARDED);
    Frames(2);
    ads.Hide(AdFormat::REWARDED);
    Frames(1);  // one ad at a time: the next is asked for once this one has closed
    service().ShowIntersitial();
    ads.ReportDisplayed(AdFormat::INTERSTITIAL);
    Frames(1);
    ads.Hide(AdFormat::INTERSTITIAL);
    Frames(1);
    // Opened before the search, so that anything it logs is searched too.
    ads.ShowMediationDebugger();

    // The values must first be seen to have arrived in the service; otherwise the search below
    // would find nothing simply because nothing was delivered.
    EXPECT_EQ(service().sdkKey, kTestKey);
    EXPECT_EQ(service().rewardedAdUnitId, kRewardedUnit);
    ASSERT_FALSE(AppEvents("InterstitialComplete").empty()) << "the run did reach the SDK";
    // Every secret is looked for in each log line and in each recorded event, the latter in the
    // JSON form in which it is written out.
    for (const std::string& secret : {kTestKey, kInterstitialUnit, kRewardedUnit, kBannerUnit}) {
        for (const LogLine& l : Log::Captured()) EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
        for (const RecordedEvent& e : sdk.journal().events())
            EXPECT_EQ(ToJsonLine(e).find(secret), std::string::npos) << ToJsonLine(e);
    }
}

TEST_F(AdServiceLifecycle, AKeyWithoutSomeUnitsWarnsOnceAndLeavesThosePlacementsOff) {
    AdSettings noBanner = TestAccount();
    noBanner.bannerUnit = {};
    noBanner.interstitialUnit = {};
    sdk.SetAdSettings(noBanner);
    Launch();
    service().ShowIntersitial();
    Advance(5);

    // The whole list is compared: one warning names both units, and the rewarded one, which is
    // set, is not among them.
    EXPECT_EQ(Lines(LogLevel::WARNING),
              std::vector<std::string>{
                  "ads: no ad unit set for: interstitial, banner; those placements stay off"});
    EXPECT_TRUE(Lines(LogLevel::ERROR).empty());
    EXPECT_EQ(Loads(AdFormat::INTERSTITIAL), 0) << "no load of a unit that is not there, nor its endless retries";
    EXPECT_TRUE(ads.banners().empty());
    // The placement that has its unit is still set up as usual.
    EXPECT_EQ(Loads(AdFormat::REWARDED), 1);
}

// A state and how much set-up it must lead to. loadsEach holds for rewarded and interstitial
// separately, not for their sum.
struct StateCase {
    SdkState state;
    int loadsEach;
    std::size_t banners;
    bool debugger;
};

class AdServiceStates : public ServicesTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(AdServiceStates, SetUpHowFarTheStateSays) {
    const StateCase c = GetParam();
    sdkState = c.state;
    Launch();
    EXPECT_EQ(Loads(AdFormat::REWARDED), c.loadsEach);
    EXPECT_EQ(Loads(AdFormat::INTERSTITIAL), c.loadsEach);
    // A snapshot taken by value, so the visibility checks after ShowBanner and HideBanner ask for
    // the list again.
    const std::vector<BannerView> banners = ads.banners();
    // An ASSERT, since the lines below index the first banner.
    ASSERT_EQ(banners.size(), c.banners);
    if (c.banners) {
        EXPECT_EQ(banners[0].position, BannerPosition::TOP_CENTER);
        EXPECT_EQ(banners[0].background, (Color{0, 0, 0, 0}));
        EXPECT_FALSE(banners[0].visible) << "created, never shown by the game";
        service().ShowBanner();
        EXPECT_TRUE(ads.banners()[0].visible);
        service().HideBanner();
        EXPECT_FALSE(ads.banners()[0].visible);
    }
    const auto lines = Lines(LogLevel::INFO);
    const bool debugger = std::any_of(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.rfind("ad mediation debugger", 0) == 0; });
    EXPECT_EQ(debugger, c.debugger);
}

// Without placements (the Integration state, or before the SDK has started) no request loads or
// shows anything: a view shown without its callbacks would display and grant nothing.
class WithoutPlacements : public ServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WithoutPlacements, NoRequestLoadsOrShowsAnAd) {
    const bool integration = GetParam();
    if (integration) {
        sdkState = SdkState::Integration;
    } else {
        StandInAdConfig slow;
        // The test advances only 5 seconds, so with a start-up of 60 the SDK is still not running
        // when the requests come.
        slow.initLatency = 60;
        ads.Configure(slow);
    }
    Launch();
    // Both formats are forced ready so that a lack of fill cannot be the reason why nothing is
    // shown.
    ads.ForceReady(AdFormat::REWARDED, true);
    ads.ForceReady(AdFormat::INTERSTITIAL, true);
    service().ShowRewarded(std::string(reward_route::kTools), 3);
    service().ShowIntersitial();
    Advance(5);
    EXPECT_EQ(ads.views(AdFormat::REWARDED), 0);
    EXPECT_EQ(ads.views(AdFormat::INTERSTITIAL), 0);
    EXPECT_EQ(Loads(AdFormat::REWARDED), 0);
    EXPECT_EQ(Loads(AdFormat::INTERSTITIAL), 0);
    EXPECT_EQ(service().currentRw, reward_route::kTools) << "the request is remembered as before";
    EXPECT_EQ(CountLines("Rewarded is not ready."), 1);
}

// true is the Integration state, false the SDK that has not finished starting.
INSTANTIATE_TEST_SUITE_P(IntegrationOrNotStarted, WithoutPlacements, ::testing::Bool());

// Test and Release set up the same placements and differ only in the debugger; Integration sets up
// none.
INSTANTIATE_TEST_SUITE_P(Each, AdServiceStates,
                         ::testing::Values(StateCase{SdkState::Integration, 0, 0, false},
                                           StateCase{SdkState::Test, 1, 1, true},
                                           StateCase{SdkState::Release, 1, 1, false}));

}  // namespace
}  // namespace krimble::test
