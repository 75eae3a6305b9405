// Interstitials: shown when ready, otherwise one wait sequence that loads every 2 s of game
// time until an ad is ready, without ever showing it.

#include "services_fixture.h"

namespace krimble::test {
namespace {

class Interstitials : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Launch();
    }
    bool Shown() const { return ads.overlay().visible; }
};

TEST_F(Interstitials, AReadyAdIsShownAndItsCloseIsReportedWithTheLevelThenTheNextLoads) {
    KeyValueStore::Default().Set("level", 5);
    ads.ForceReady(AdFormat::INTERSTITIAL, true);
    service().ShowIntersitial();
    ASSERT_TRUE(Shown());
    ads.ReportDisplayed(AdFormat::INTERSTITIAL);
    Frames(1);
    const int loads = Loads(AdFormat::INTERSTITIAL);
    ads.Hide(AdFormat::INTERSTITIAL);
    Frames(1);

    const std::vector<RecordedEvent> done = AppEvents("InterstitialComplete");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].value, 1.f);
    EXPECT_EQ(done[0].parameters, (EventParameters{{"description", 5}})) << "the level as an integer";
    EXPECT_EQ(Loads(AdFormat::INTERSTITIAL), loads + 1);
    EXPECT_EQ(CountLines("Interstitial is not ready."), 0);
}

TEST_F(Interstitials, TheWaitIsRestartedByASecondRequestAndEndsWithoutShowingOnceAnAdIsReady) {
    const int base = Loads(AdFormat::INTERSTITIAL);
    auto loads = [&] { return Loads(AdFormat::INTERSTITIAL) - base; };

    service().ShowIntersitial();  // t = 0: loads at once
    EXPECT_EQ(loads(), 1);
    Advance(1);
    service().ShowIntersitial();  // t = 1: the first wait stops, a new one loads at once
    EXPECT_EQ(loads(), 2);
    Advance(1.5);                 // t = 2.5: the stopped wait would have loaded at t = 2
    EXPECT_EQ(loads(), 2);
    Advance(0.6);                 // t = 3.1
    EXPECT_EQ(loads(), 3);
    EXPECT_EQ(CountLines("Interstitial is not ready."), 2);

    ads.ForceReady(AdFormat::INTERSTITIAL, true);
    Advance(2);                   // t = 5.1: the check finds the ad and ends
    EXPECT_EQ(loads(), 3);
    Advance(6);
    EXPECT_EQ(loads(), 3) << "the wait has ended";
    EXPECT_FALSE(Shown()) << "the wait never shows the ad it waited for";
    EXPECT_TRUE(service().IsIntersitialReady());

    service().ShowIntersitial();
    EXPECT_TRUE(Shown()) << "the next request does";
}

TEST_F(Interstitials, TheWaitSurvivesAReloadWithItsService) {
    service().ShowIntersitial();
    Reload();
    const int loads = Loads(AdFormat::INTERSTITIAL);
    Advance(2.1);
    EXPECT_EQ(Loads(AdFormat::INTERSTITIAL), loads + 1);
}

TEST_F(Interstitials, AFailedDisplayLoadsAgainAtOnce) {
    ads.FailDisplay(AdFormat::INTERSTITIAL);
    ads.ForceReady(AdFormat::INTERSTITIAL, true);
    service().ShowIntersitial();
    const int loads = Loads(AdFormat::INTERSTITIAL);
    Frames(1);
    EXPECT_EQ(Loads(AdFormat::INTERSTITIAL), loads + 1);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(AppEvents("InterstitialComplete").empty());
}

}  // namespace
}  // namespace krimble::test
