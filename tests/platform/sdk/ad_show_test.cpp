// Showing: event order, display failures, the runner's manual controls and the overlay state.

#include "sdk_fixture.h"
#include "support/test_component.h"

namespace krimble::test {
namespace {

class AdShow : public SdkTest {
protected:
    // With 0.1 s frames an ad loads in 2 frames, a view lasts 10 and the close control appears
    // after 5. The frame counts in the tests below rest on these values.
    void SetUp() override {
        SdkTest::SetUp();
        StandInAdConfig config;
        config.loadLatency = 0.2;
        config.viewSeconds = 1.0;
        config.closeDelay = 0.5;
        StartAds(config);
    }
    // Leaves both formats ready and drops their loaded events, so a test's next Take starts with
    // what it does itself.
    void LoadBoth() {
        ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
        ads.Load(AdFormat::REWARDED, kRewarded);
        Frames(2);
        Take();
    }
};

// The view is timed from Show, and the frame that reports it displayed counts too: 1 + 8 + 1
// frames make the 1.0 s view. The reward comes before hidden, so a handler for hidden can already
// know whether the player was paid.
TEST_F(AdShow, AutoRewardedViewIsDisplayedThenPaysThenHides) {
    LoadBoth();
    ads.Show(AdFormat::REWARDED, kRewarded);
    EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kRewarded)) << "showing consumes the ad";
    EXPECT_TRUE(ads.overlay().visible);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.displayed"});
    Frames(8);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.reward:rewardx1", "rewarded.hidden"}));
    EXPECT_FALSE(ads.overlay().visible);
}

TEST_F(AdShow, AutoInterstitialHidesWithoutAReward) {
    LoadBoth();
    ads.Show(AdFormat::INTERSTITIAL, kInterstitial);
    Advance(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial.displayed", "interstitial.hidden"}));
}

// FailDisplay works in two ways. With no view waiting it returns false and marks the next show;
// with a view on screen it fails that view and returns true.
TEST_F(AdShow, DisplayFailureLeavesNothingOnScreen) {
    LoadBoth();
    EXPECT_FALSE(ads.FailDisplay(AdFormat::REWARDED)) << "no view waits: the next show fails";
    ads.Show(AdFormat::REWARDED, kRewarded);
    EXPECT_FALSE(ads.overlay().visible);
    Advance(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.displayFailed:display_error"});
    EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kRewarded)) << "the failed ad is gone";

    // Manual mode keeps the view waiting, so there is something on screen for FailDisplay to end.
    // After that the view is over, and reporting or hiding it returns false and adds no event.
    ads.SetAuto(false);
    ads.ForceReady(AdFormat::REWARDED, true);
    ads.Show(AdFormat::REWARDED, kRewarded);
    EXPECT_TRUE(ads.FailDisplay(AdFormat::REWARDED));
    EXPECT_FALSE(ads.overlay().visible);
    EXPECT_FALSE(ads.ReportDisplayed(AdFormat::REWARDED));
    EXPECT_FALSE(ads.Hide(AdFormat::REWARDED));
    Frames(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.loaded", "rewarded.displayFailed:display_error"}));
}

TEST_F(AdShow, EveryDisplayFailsUntilTurnedOffAndOnlyDisplaysCount) {
    ads.FailDisplays(AdFormat::REWARDED, FailMode::EVERY);
    // A failed display uses up the ad, so each round has to load again; otherwise the second show
    // would fail with not_ready instead.
    for (int i = 0; i < 2; ++i) {
        LoadBoth();
        Take();
        ads.Show(AdFormat::REWARDED, kRewarded);
        Advance(2);
        EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.displayFailed:display_error"}) << "show " << i;
    }
    EXPECT_EQ(ads.views(AdFormat::REWARDED), 0);

    ads.FailDisplays(AdFormat::REWARDED, FailMode::OFF);
    LoadBoth();
    Take();
    ads.Show(AdFormat::REWARDED, kRewarded);
    ads.Show(AdFormat::INTERSTITIAL, kInterstitial);  // over the rewarded view: fails, not counted
    Advance(5);
    EXPECT_EQ(ads.views(AdFormat::REWARDED), 1);
    EXPECT_EQ(ads.views(AdFormat::INTERSTITIAL), 0);
}

// Of the refusals, not_ready means there was no ad to show, while already_showing leaves the ad in
// its unit for a later try. A display error differs from both, since it consumes the ad.
TEST_F(AdShow, ShowingWithoutAnAdOrOverAnotherFails) {
    ads.Show(AdFormat::REWARDED, kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.displayFailed:not_ready"});
    LoadBoth();
    ads.Show(AdFormat::INTERSTITIAL, kInterstitial);
    ads.Show(AdFormat::REWARDED, kRewarded);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial.displayed", "rewarded.displayFailed:already_showing"}));
    EXPECT_TRUE(ads.IsReady(AdFormat::REWARDED, kRewarded)) << "a refused show keeps its ad";
}

// The runner's script: auto off, the ad made ready, shown, reported displayed, then closed.
TEST_F(AdShow, ManualModeWaitsForEveryStepOfTheScript) {
    ads.SetAuto(false);
    ads.Load(AdFormat::REWARDED, kRewarded);
    // Five seconds is far beyond the 0.2 s latency, so the load is held back by manual mode and
    // not by time.
    Advance(5);
    EXPECT_FALSE(ads.IsReady(AdFormat::REWARDED, kRewarded)) << "nothing fills by itself";
    ads.ForceReady(AdFormat::REWARDED, true);
    EXPECT_TRUE(ads.IsReady(AdFormat::REWARDED, kRewarded));
    Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"rewarded.loaded"});

    ads.Show(AdFormat::REWARDED, kRewarded);
    Advance(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(ads.overlay().visible);
    EXPECT_FALSE(ads.overlay().displayed);
    EXPECT_TRUE(ads.ReportDisplayed(AdFormat::REWARDED));
    // A view can be reported once; the repeat returns false and, as the event list below shows,
    // raises nothing.
    EXPECT_FALSE(ads.ReportDisplayed(AdFormat::REWARDED));
    Frames(1);
    EXPECT_TRUE(ads.Click(AdFormat::REWARDED));
    Advance(5);
    // Hide pays the reward unless told otherwise. The five seconds before it show that a manual
    // view does not end by itself after its 1.0 s.
    EXPECT_TRUE(ads.Hide(AdFormat::REWARDED));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.clicked", "rewarded.reward:rewardx1",
                                                "rewarded.hidden"}));
    EXPECT_TRUE(ads.IsReady(AdFormat::REWARDED, kRewarded)) << "forced ready refills at once";

    // No Load is needed here, as the forced state has refilled the unit, and without another
    // loaded event. All three steps run before the frame, yet their events arrive in the order of
    // the calls.
    ads.Show(AdFormat::REWARDED, kRewarded);
    ads.ReportDisplayed(AdFormat::REWARDED);
    ads.Hide(AdFormat::REWARDED, /*earned=*/false);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.hidden"}));
}

TEST_F(AdShow, ForcedNotReadyHoldsEvenInAutoModeUntilAutoIsSetAgain) {
    LoadBoth();
    ads.ForceReady(AdFormat::INTERSTITIAL, false);
    EXPECT_FALSE(ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial));
    // This load outlasts its latency while the format is forced not ready. Setting auto again
    // clears the forced value, and the ad is ready one frame later instead of after another 0.2 s.
    ads.Load(AdFormat::INTERSTITIAL, kInterstitial);
    Advance(3);
    EXPECT_FALSE(ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial));
    EXPECT_TRUE(ads.IsReady(AdFormat::REWARDED, kRewarded)) << "the other format is untouched";
    ads.SetAuto(true);
    EXPECT_EQ(ads.forcedReady(AdFormat::INTERSTITIAL), std::nullopt);
    Frames(1);
    EXPECT_TRUE(ads.IsReady(AdFormat::INTERSTITIAL, kInterstitial)) << "the held load fills";
}

// The view is started by hand and left without a report. Once auto is on it runs through all its
// steps, and 1.5 s is enough for the 1.0 s view.
TEST_F(AdShow, TurningAutoOnCompletesAViewThatWasWaiting) {
    ads.SetAuto(false);
    ads.ForceReady(AdFormat::REWARDED, true);
    ads.Show(AdFormat::REWARDED, kRewarded);
    Frames(1);
    Take();
    ads.SetAuto(true);
    Advance(1.5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.reward:rewardx1", "rewarded.hidden"}));
}

// The desktop: the player closes the ad once the close control is offered.
TEST_F(AdShow, PlayerClosesAfterTheDelayAndAnEarlyCloseForfeitsTheReward) {
    // Starting from the current configuration keeps the timings from SetUp and changes only who
    // closes the ad.
    StandInAdConfig config = ads.config();
    config.playerCloses = true;
    ads.Configure(config);
    LoadBoth();
    ads.Show(AdFormat::REWARDED, kRewarded);
    // Two frames are 0.2 s, which leaves 1.0 - 0.2 = 0.8 s and is short of the 0.5 s close delay.
    // Three more frames reach it, so the ad can be closed, but at half the view no reward is due.
    Frames(2);
    AdOverlayState o = ads.overlay();
    EXPECT_TRUE(o.visible && o.displayed);
    EXPECT_EQ(o.format, AdFormat::REWARDED);
    EXPECT_NEAR(o.secondsLeft, 0.8f, 1e-5);
    EXPECT_FALSE(o.canClose);
    EXPECT_FALSE(ads.Close());
    Frames(3);
    EXPECT_TRUE(ads.overlay().canClose);
    EXPECT_TRUE(ads.Close());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.hidden"}));

    ads.Load(AdFormat::REWARDED, kRewarded);
    Frames(2);
    ads.Show(AdFormat::REWARDED, kRewarded);
    // After 4 s the view is long over: the time left stops at zero, the reward is earned, and the
    // ad stays up until Close. The second Close finds nothing to close and returns false.
    Advance(4);
    o = ads.overlay();
    EXPECT_TRUE(o.visible) << "the view waits for the player";
    EXPECT_TRUE(o.rewardEarned);
    EXPECT_EQ(o.secondsLeft, 0.f);
    EXPECT_TRUE(ads.Close());
    EXPECT_FALSE(ads.Close());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded.loaded", "rewarded.displayed", "rewarded.reward:rewardx1",
                                                "rewarded.hidden"}));
}

class AdListener : public Component {
    KRIMBLE_COMPONENT(AdListener)
public:
    int displayed = 0;
    void Awake() override {
        // Passing the component as owner ties the handler to its life. The lambda holds a raw
        // this, so a handler left behind would write to a destroyed object.
        SdkModule::Ads().rewarded.displayed.Subscribe([this](const std::string&) { ++displayed; }, this);
    }
};
KRIMBLE_TEST_COMPONENT(AdListener);

TEST_F(AdShow, AHandlerOwnedByAComponentGoesWithIt) {
    // Sizes are compared with this starting count, so handlers that are already subscribed do not
    // matter.
    const std::size_t before = ads.rewarded.displayed.size();
    GameObject* o = engine.CreateObject("Listener");
    o->AddComponent<AdListener>();
    EXPECT_EQ(ads.rewarded.displayed.size(), before + 1);
    Destroy(o);
    Frames(1);
    EXPECT_EQ(ads.rewarded.displayed.size(), before);
    LoadBoth();
    ads.Show(AdFormat::REWARDED, kRewarded);
    Frames(1);  // would reach the destroyed listener if its handler had stayed
}

TEST_F(AdShow, BannerKeepsItsPlaceColourAndVisibility) {
    ads.CreateBanner(kBanner, BannerPosition::TOP_CENTER);
    ads.SetBannerBackgroundColor(kBanner, Color::Clear());
    // An assertion, because the checks below index the first banner. A new banner is hidden until
    // ShowBanner is called.
    ASSERT_EQ(ads.banners().size(), 1u);
    EXPECT_FALSE(ads.banners()[0].visible);
    EXPECT_EQ(ads.banners()[0].background, Color::Clear());
    EXPECT_EQ(ads.banners()[0].position, BannerPosition::TOP_CENTER);
    ads.ShowBanner(kBanner);
    EXPECT_TRUE(ads.banners()[0].visible);
    ads.HideBanner(kBanner);
    EXPECT_FALSE(ads.banners()[0].visible);
    // No banner was created under this id, so the call logs one error.
    ads.ShowBanner("ffffffffffffffff");
    EXPECT_EQ(LogLinesAt(LogLevel::ERROR).size(), 1u);
}

}  // namespace
}  // namespace krimble::test
