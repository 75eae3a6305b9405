// The office and upgrade views, the glide between them, and the problem dialog.

#include "office_fixture.h"

namespace krimble::test {
namespace {

class Views : public OfficeScene {
protected:
    // True only when both the tap-to-play panel and the shop button show, so a false result needs
    // just one of them hidden.
    bool Menu() { return shop().tapToPlayPanel->activeSelf() && shop().upgradeMarketBt->activeSelf(); }
    bool Dialog() { return Shown(shop().dialogBackGround); }
};

TEST_F(Views, AtLoadTheMenuReturnsOnlyWhenTheCameraReachesTheCustomerView) {
    // Starts away from the customer view so that the arrival can be seen. The glide takes half a
    // second whatever the distance: the menu is still hidden after 0.4 s and back after 0.52 s.
    cameraStart = {0, 5, -8};
    Launch();
    EXPECT_FALSE(Menu());
    EXPECT_FALSE(shop().upgradePanel->activeSelf());
    EXPECT_EQ(views().targeT, customerView->transform());
    Advance(0.4);
    EXPECT_FALSE(Menu());
    Advance(0.12);
    EXPECT_TRUE(Menu());
    EXPECT_TRUE(shop().detective->activeSelf());
    ExpectNear(camera()->position(), kCustomerPos);
    EXPECT_TRUE(FreeCamUpgrade::canrotate);
}

// With firstGame at 0 the camera gets no target at load, and ClosePeople does not open the shop
// even after a full second.
TEST_F(Views, BeforeTheFirstCaseNoGlideRunsAndThePanelsStayHidden) {
    GameConst::firstGame = 0;
    Launch();
    Advance(1);
    EXPECT_EQ(views().targeT, nullptr);
    EXPECT_FALSE(Menu());
    shop().ClosePeople();
    Advance(1);
    EXPECT_FALSE(shop().upgradePanel->activeSelf());
    ExpectNear(camera()->position(), kCustomerPos);
}

TEST_F(Views, TheShopOpensInTheUpgradeViewAndClosesBackToTheOffice) {
    Launch();
    Advance(0.6);
    // Marks the dialog as owed. Closing the office hides it but leaves the mark, so it comes back
    // once the camera has returned.
    shop().dialogActive = true;
    shop().ShowDialog();
    shop().ClosePeople();
    EXPECT_FALSE(Dialog());
    EXPECT_FALSE(shop().detective->activeSelf());
    EXPECT_FALSE(shop().customer->activeSelf());
    EXPECT_FALSE(Menu());
    EXPECT_FALSE(shop().upgradePanel->activeSelf());
    EXPECT_EQ(shop().furniturepricetext->text, "10") << "refreshed on the way";
    Advance(0.52);
    EXPECT_TRUE(shop().upgradePanel->activeSelf());
    ExpectNear(camera()->position(), kUpgradePos);
    ExpectSameRotation(camera()->rotation(), kUpgradeRot);

    shop().OpenPeople(true);
    EXPECT_FALSE(shop().upgradePanel->activeSelf());
    EXPECT_FALSE(Dialog()) << "owed, but only on arrival";
    Advance(0.52);
    EXPECT_TRUE(Menu());
    EXPECT_TRUE(shop().customer->activeSelf());
    EXPECT_TRUE(Dialog());
}

TEST_F(Views, TheDialogShowsTheProblemAndFeeOnlyOnceTheFirstCaseHasBegun) {
    GameConst::currentProblem = "I forgot my phone's code";
    GameConst::currentMusteriFiyat = 300;
    GameConst::firstGame = 0;
    Launch();
    shop().ShowDialog();
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(shop().dialogText->text, "");

    GameConst::firstGame = 1;
    shop().ShowDialog();
    EXPECT_TRUE(Dialog());
    EXPECT_EQ(shop().dialogText->text, "I forgot my phone's code");
    EXPECT_EQ(shop().dialogFiyatText->text, "300");

    shop().OnOpenUpgrade();
    EXPECT_FALSE(Dialog());
    // Leaving the upgrade view brings the dialog back only if dialogActive is set; having shown it
    // earlier by hand is not enough.
    shop().OnOffUpgrade();
    EXPECT_FALSE(Dialog()) << "not owed: no customer yet";
    shop().dialogActive = true;
    shop().OnOffUpgrade();
    EXPECT_TRUE(Dialog());
}

TEST_F(Views, AGlideIsLinearRunsItsCallbackOnceAndNeverToTheViewAlreadyTargeted) {
    Launch();
    Advance(0.6);
    int calls = 0;
    // A request for the current target drops its callback altogether, so a caller cannot count on
    // it being run.
    views().ChangeCamPos(customerView->transform(), [&] { ++calls; });
    Advance(1);
    EXPECT_EQ(calls, 0) << "already the target";

    views().ChangeCamPos(tortureView->transform(), [&] { ++calls; });
    EXPECT_FALSE(FreeCamUpgrade::canrotate);
    // 13 frames of 0.02 s are 0.26 s, or 0.52 of a half-second glide. On z that is -3.5 + 5.3 *
    // 0.52 = -0.744; an eased curve would generally miss it.
    Advance(0.26);
    ExpectNear(camera()->position(), kCustomerPos + (kTorturePos - kCustomerPos) * 0.52f);
    EXPECT_EQ(calls, 0);
    Advance(0.26);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(FreeCamUpgrade::canrotate);
    ExpectSameRotation(camera()->rotation(), kTortureRot);
    Advance(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace krimble::test
