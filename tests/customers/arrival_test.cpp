// The walk-in to the seat, its callback, the first case's scripted walk, re-seating and chairs.

#include "customer_fixture.h"

namespace krimble::test {
namespace {

TEST_F(CustomerTest, WalksToTheSeatAndRunsTheCallbackOnceAfterTheWholeWalkIn) {
    Load();
    int seated = 0, second = 0;
    cm->GetCustomer([&] { ++seated; });
    EXPECT_TRUE(animator->GetBool("walk"));

    Advance(1.0);
    EXPECT_TRUE(Near(customer->position(), kWalkEnd));
    Advance(0.5);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_NEAR(customer->eulerAngles().y, 45.f, 0.1f) << "the fixed world yaw (0, -315, 0)";
    cm->GetCustomer([&] { ++second; });  // ignored: one customer per load
    Advance(0.36);
    EXPECT_EQ(seated, 0);
    Advance(0.06);
    EXPECT_EQ(seated, 1);
    EXPECT_TRUE(Near(customer->position(), kSeat + Vector3(0, 0.1f, 0))) << "at the shown chair's height";
    Advance(2);
    EXPECT_EQ(seated, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Shown(0) + Shown(1), 1) << "the second call chose no new customer";
}

TEST_F(CustomerTest, TheWalkToTheEndMarkIsLinear) {
    Load();
    cm->GetCustomer({});
    Advance(0.5);
    // Halfway in time must be halfway between (0, 0, 6) and (0.6, 0, 1.85), that is (0.3, 0,
    // 3.925). One frame covers about 0.08, so the tolerance of 0.02 does not forgive even a single
    // frame.
    EXPECT_TRUE(Near(customer->position(), (kDoor + kWalkEnd) * 0.5f, 0.02f));
}

TEST_F(CustomerTest, TheFirstCaseWalksFromTheDoorToTheDeskWithoutTheCallback) {
    Load();
    GameConst::firstGame = 0;
    GameObject* camera = At("/MenuCamera");
    // Read before the call, since the camera moves 4 back along z during the walk, from -3.5 to
    // -7.5.
    const float cameraZ = camera->transform()->position().z;
    bool called = false;

    cm->GetCustomer([&] { called = true; });
    EXPECT_TRUE(Near(customer->position(), {0, 0, 5})) << "placed at the first start point";
    Advance(0.5);
    EXPECT_TRUE(Near(customer->position(), {0.5f, 0, 3.5f}, 0.02f));
    Advance(0.5);
    EXPECT_TRUE(Near(customer->position(), {1, 0, 2}));
    EXPECT_NEAR(camera->transform()->position().z, cameraZ - 4.f, 1e-3f);
    Advance(1);
    EXPECT_NEAR(customer->eulerAngles().y, 210.f, 0.1f) << "yaw -150";
    EXPECT_FALSE(animator->GetBool("walk"));
    // Makes 4 s in total, about twice what the normal walk-in needs to reach its callback.
    Advance(2);
    EXPECT_FALSE(called);
}

TEST_F(CustomerTest, TheFirstCaseWalkOutGoesBackToTheDoor) {
    Load();
    GameConst::firstGame = 0;
    cm->GetCustomer({});
    // Lets the walk to the desk finish first. The way back ends at the first start point (0, 0,
    // 5), not at the usual door at z 6.
    Advance(2);
    cm->FirstMusteriGonder();
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_NEAR(customer->eulerAngles().y, 86.f, 0.1f);
    Advance(3);
    EXPECT_TRUE(Near(customer->position(), {0, 0, 5}));
    EXPECT_FALSE(animator->GetBool("walk"));
}

TEST_F(CustomerTest, ShowingTheCustomerAgainReseatsAtTheChairNowShown) {
    Load();
    cm->customerObject->SetActive(false);
    cm->customerObject->SetActive(true);
    Advance(1);
    EXPECT_TRUE(Near(customer->position(), kDoor)) << "nothing before a customer was brought in";
    EXPECT_EQ(DebugLines("555"), 0);

    cm->GetCustomer({});
    Advance(2);
    // Clears a trigger left from the first seating, so the check below can only see one fired by
    // showing the customer again.
    animator->ResetTrigger("stand");
    cm->customerObject->SetActive(false);
    // The chairs are swapped while the customer is hidden, so the seat is already at 0.8 when the
    // customer is shown again.
    At("/LowChair")->SetActive(false);
    At("/HighChair")->SetActive(true);
    cm->customerObject->SetActive(true);
    EXPECT_EQ(DebugLines("555"), 1);
    EXPECT_TRUE(animator->IsTriggerSet("stand")) << "fired after the animator's own reset on enable";
    Advance(0.4);
    EXPECT_TRUE(Near(customer->position(), kSeat + Vector3(0, 0.8f, 0)));
}

TEST_F(CustomerTest, AChairSetsOnlyTheSeatsHeight) {
    Load();
    Transform* seat = cm->musteriOturPos;
    seat->SetLocalPosition({0.3f, 0.2f, -0.7f});
    // The low chair stays shown as well: the chair enabled last sets the height, without a frame
    // in between.
    At("/HighChair")->SetActive(true);
    EXPECT_TRUE(Near(seat->localPosition(), {0.3f, 0.8f, -0.7f}));
}

TEST_F(CustomerTest, TheSpaceKeyBringsACustomerIn) {
    Load();
    engine.Module<InputModule>().KeyDown("space");
    Frame();
    engine.Module<InputModule>().KeyUp("space");
    EXPECT_TRUE(cm->_isStarted);
    EXPECT_EQ(Shown(0) + Shown(1), 1);
    Advance(2);
    EXPECT_TRUE(Near(customer->position(), kSeat + Vector3(0, 0.1f, 0)));
}

}  // namespace
}  // namespace krimble::test
