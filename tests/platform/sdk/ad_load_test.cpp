// Loading: latency on the real clock, fill rate, failures and their codes, readiness.

#include "sdk_fixture.h"

namespace krimble::test {
namespace {

// A row's frame count is the latency divided by the frame length, rounded up, and at least one.
// 0.25 s in 0.1 s frames needs 3, since two frames reach only 0.2 s.
struct LatencyCase {
    double latency;
    double frame;
    int framesToReady;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row with it;
    // otherwise a failure would show raw bytes.
    friend void PrintTo(const LatencyCase& c, std::ostream* os) {
        *os << c.latency << " s in frames of " << c.frame << " s";
    }
};

class AdLatency : public SdkTest, public ::testing::WithParamInterface<LatencyCase> {};

// Checks both sides of the boundary: one frame short there is neither an ad nor an event, one
// frame later there are both. In the zero-latency row the first Frames call runs no frame, so the
// early checks come straight after Load and show that even an instant load waits for a frame.
TEST_P(AdLatency, ReadyInTheFrameTheLatencyIsReached) {
    const LatencyCase c = GetParam();
    StandInAdConfig config;
    config.loadLatency = c.latency;
    StartAds(config);
    ads.Load(AdFormat::REWARDED, kRewarded);
    Frames(c.framesToReady - 1, c.frame);
    EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kRewarded));
    EXPECT_TRUE(Take().empty());
    Frames(1, c.frame);
    EXPECT_TRUE(ads.IsReady(AdFormat::REWARDED, kRewarded));
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loaded"});
}

// The 1/60 s row sums sixty steps that binary floating point cannot hold exactly, yet the ad must
// be ready in frame 60, not 61.
INSTANTIATE_TEST_SUITE_P(Frames, AdLatency,
                         ::testing::Values(LatencyCase{0.5, 0.1, 5}, LatencyCase{0.5, 0.02, 25},
                                           LatencyCase{1.0, 1.0 / 60, 60}, LatencyCase{0.25, 0.1, 3},
                                           LatencyCase{0.0, 0.1, 1}));

// Three default frames of 0.1 s reach the 0.3 s latency. At time scale 0 game time stands still,
// so a load counted on it would stay pending.
TEST_F(SdkTest, LoadsRunOnRealTimeWhileTheGameIsPaused) {
    StandInAdConfig config;
    config.loadLatency = 0.3;
    StartAds(config);
    Time::SetTimeScale(0);
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Frames(3);
    EXPECT_TRUE(ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial));
}

TEST_F(SdkTest, FillRateZeroNeverFillsAndOneAlwaysFills) {
    StandInAdConfig config;
    config.loadLatency = 0.2;
    config.fillRate = 0;
    StartAds(config);
    for (int i = 0; i < 5; ++i) {
        ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
        Frames(2);
        EXPECT_FALSE(ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial));
    }
    EXPECT_EQ(Take(), std::vector<std::string>(5, "interstitial.loadFailed:no_fill"));

    // The new rate is given to ads that are already running and applies without a second start.
    config.fillRate = 1;
    ads.Configure(config);
    for (int i = 0; i < 5; ++i) {
        ads.Load(AdFormat::REWARDED, kRewarded);
        Frames(2);
        ASSERT_TRUE(ads.IsReady(AdFormat::REWARDED, kRewarded));
        // A unit holds one ad, so it is shown and closed before the next Load; otherwise the later
        // rounds would pass on the first fill.
        ads.Show(AdFormat::REWARDED, kRewarded);
        ads.Hide(AdFormat::REWARDED);
        Frames(1);
    }
    for (const std::string& e : Take()) EXPECT_EQ(e.find("loadFailed"), std::string::npos) << e;
}

// The fill draws come from the stand-in's own seeded generator: the same seed gives the same
// fills, and ad loads never move the game's random sequence.
TEST_F(SdkTest, FillDrawsAreSeededAndLeaveTheGameRandomAlone) {
    // Configuring with a seed restarts the fill sequence, which is why two calls with seed 7 can
    // be compared. Each of the 40 rounds uses up its ad if there is one, so the next letter
    // depends on a new draw and not on an ad left over.
    auto fills = [this](std::uint64_t seed) {
        StandInAdConfig config;
        config.loadLatency = 0;
        config.fillRate = 0.5;
        config.seed = seed;
        ads.Configure(config);
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
            Frames(1);
            const bool ready = ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial);
            pattern += ready ? 'F' : '.';
            if (ready) {
                ads.Show(AdFormat::INTERSTITIAL, kInterstitial);
                ads.Hide(AdFormat::INTERSTITIAL);
            }
        }
        return pattern;
    };
    StartAds();
    Random::InitState(99);
    const std::string first = fills(7);
    // This draw comes after 40 loads, the one below straight after the same InitState(99). They
    // match only if the loads took nothing from the game's sequence.
    const std::uint32_t gameDraw = Random::Next();
    Random::InitState(99);
    EXPECT_EQ(Random::Next(), gameDraw);
    EXPECT_EQ(fills(7), first);
    EXPECT_NE(fills(8), first);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
}

TEST_F(SdkTest, ForcedLoadFailuresCarryTheirCodeAndARetryFills) {
    StandInAdConfig config;
    config.loadLatency = 0.2;
    StartAds(config);

    // NEXT fails a single load, and with no code given the failure is network_error. The latency
    // is 0.2 s, so the first frame is still silent and the second brings the event.
    ads.FailLoads(AdFormat::INTERSTITIAL, FailMode::NEXT);
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "a failure arrives after the latency, as a fill would";
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loadFailed:network_error"});
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Frames(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loaded"});

    ads.FailLoads(AdFormat::REWARDED, FailMode::EVERY, AdError::NO_FILL);
    for (int i = 0; i < 3; ++i) {
        ads.Load(AdFormat::REWARDED, kRewarded);
        Frames(2);
    }
    EXPECT_EQ(Take(), std::vector<std::string>(3, "rewarded.loadFailed:no_fill"));
    // EVERY is not used up by the three failures above, so it has to be turned off before a load
    // can fill.
    ads.FailLoads(AdFormat::REWARDED, FailMode::OFF);
    ads.Load(AdFormat::REWARDED, kRewarded);
    Frames(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loaded"});
}

// The failure is looked up when the load resolves, not when it starts: it is ordered 0.3 s into a
// 1 s load and still hits it at frame 10.
TEST_F(SdkTest, AFailureOrderedDuringALoadFailsThatLoad) {
    StandInAdConfig config;
    config.loadLatency = 1;
    StartAds(config);
    ads.Load(AdFormat::REWARDED, kRewarded);
    Frames(3);
    ads.FailLoads(AdFormat::REWARDED, FailMode::NEXT);
    Frames(7);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loadFailed:network_error"});
    ads.Load(AdFormat::REWARDED, kRewarded);
    Frames(10);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loaded"}) << "NEXT was spent on the load in flight";
}

TEST_F(SdkTest, WithoutInternetLoadsFailAtOnceUntilTheNetworkIsBack) {
    StandInAdConfig config;
    config.loadLatency = 0.5;
    StartAds(config);
    Application::SetInternetReachability(Application::Reachability::NOT_REACHABLE);
    ads.Load(AdFormat::REWARDED, kRewarded);
    // One frame is 0.1 s, well short of the 0.5 s latency, so this failure does not wait as a
    // forced one does.
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loadFailed:no_internet"});
    EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kRewarded));

    Application::SetInternetReachability(Application::Reachability::VIA_CARRIER);
    ads.Load(AdFormat::REWARDED, kRewarded);
    Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loaded"});
}

// The order matters: the first load has to come before StartAds to be refused for the missing
// start-up, and the second after it so that the unit id is what gets refused.
TEST_F(SdkTest, RequestsTheNetworkCannotServeFailWithTheirCode) {
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loadFailed:not_initialized"});
    StartAds();
    ads.Load(AdFormat::INTERSTITIAL, "");
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loadFailed:invalid_unit"});
}

// Three loads overlap while the first is in flight and a fourth comes when the ad is ready, yet
// one event is raised. The counter still reads 4, because loadRequests counts calls to Load and
// not the fills they lead to.
TEST_F(SdkTest, AUnitHoldsOneAdSoRepeatedLoadsAreOneRequest) {
    StandInAdConfig config;
    config.loadLatency = 0.3;
    StartAds(config);
    for (int i = 0; i < 3; ++i) ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Frames(3);
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"interstitial.loaded"});
    EXPECT_EQ(ads.loadRequests(AdFormat::INTERSTITIAL), 4);
    EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kInterstitial)) << "formats do not share units";
}

TEST_F(SdkTest, EventsWaitForTheFrameAndHandlersMayCallBack) {
    StandInAdConfig config;
    config.loadLatency = 0;
    StartAds(config);
    int retries = 0;
    ads.FailLoads(AdFormat::INTERSTITIAL, FailMode::EVERY);
    // The handler loads again from inside the event, which must not resolve in the same frame or
    // the chain would finish at once. Failures 1 and 2 retry and failure 3 stops, so there are 1 +
    // 2 = 3 requests; the spare frames afterwards show that no more follow.
    ads.interstitial.loadFailed.Subscribe([&](const std::string& unit, AdError) {
        if (++retries < 3) ads.Load(AdFormat::INTERSTITIAL, unit);
    });
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    EXPECT_TRUE(Take().empty()) << "nothing is raised from inside the call";
    Frames(1);
    EXPECT_EQ(retries, 1) << "a retry made by a handler resolves in a later frame";
    Frames(5);
    EXPECT_EQ(retries, 3);
    EXPECT_EQ(ads.loadRequests(AdFormat::INTERSTITIAL), 3);
}

}  // namespace
}  // namespace krimble::test
