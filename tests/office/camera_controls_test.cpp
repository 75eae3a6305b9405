// Drag turning of the upgrade view and the orbit camera.

#include "office_fixture.h"

#include "platform/ui/ui_module.h"

namespace krimble::test {
namespace {

// Puts the camera in the state where dragging may turn it, with the upgrade panel open. The tests
// set a heading, hold a finger to one side and read the heading back.
class DragTurning : public OfficeScene {
protected:
    void SetUp() override {
        OfficeScene::SetUp();
        Launch();
        Advance(0.6);  // settled in the customer view: turning allowed
        shop().upgradePanel->SetActive(true);
    }
    static constexpr Vector2 kPress{300, 1600};
    float Heading() { return camera()->eulerAngles().y; }
    // The pitch is fixed at 12, so a test can tell that turning leaves it alone.
    void SetHeading(float y) { camera()->SetEulerAngles({12, y, 0}); }
    /// Presses on the widget and holds the finger `dx` pixels to the side for `frames`.
    void Hold(float dx, int frames) {
        // Press and move both come before the first frame, which therefore sees the whole offset.
        // The finger stays down until the test lifts it.
        pointer().PointerDown(kPress.x, kPress.y);
        pointer().PointerMove(kPress.x + dx, kPress.y);
        for (int i = 0; i < frames; ++i) Frame();
    }
};

TEST_F(DragTurning, AFingerToTheRightTurnsTowardsLowerHeadingsInProportion) {
    ASSERT_EQ(UI::WidgetAt(kPress), dragWidget);
    SetHeading(180);
    Hold(200, 1);
    // The heading goal is read from the log, where the drag writes it at level ERROR.
    ASSERT_FALSE(Log::Captured().empty());
    const LogLine& goal = Log::Captured().back();
    EXPECT_EQ(goal.level, LogLevel::ERROR);
    EXPECT_NEAR(std::stof(goal.text), 179.f, 1e-3f) << "the goal, 200 px × -0.005 from 180: " << goal.text;
    // followspeed 5 × 0.02 s blends a tenth of the way.
    EXPECT_NEAR(Heading(), 179.9f, 1e-3f);
    EXPECT_NEAR(camera()->eulerAngles().x, 12.f, 1e-3f);
    for (int i = 0; i < 20; ++i) Frame();
    // A goal fixed at 179 could never bring the heading below 178, so the goal must move on with
    // the heading.
    EXPECT_LT(Heading(), 178.f) << "held still, it keeps turning";
}

TEST_F(DragTurning, TheHeadingStaysWithinItsLimits) {
    struct Case {
        float start, dx, limit;
    };
    // Both drags aim past a limit: 300 × -0.005 asks for 133.5 and is held at 135, while -4000 ×
    // -0.005 asks for 222 and is held at 203.
    for (const Case c : {Case{135, 300, 135}, Case{202, -4000, 203}}) {
        SetHeading(c.start);
        Hold(c.dx, 400);
        EXPECT_NEAR(Heading(), c.limit, 0.01f) << c.start;
        // Lifts the finger so that the next case begins with a fresh press.
        pointer().PointerUp();
        Frame();
    }
}

TEST_F(DragTurning, ReleasingOrAGlideStopsTheTurning) {
    SetHeading(180);
    Hold(200, 1);
    pointer().PointerUp();
    Frame();
    auto* drag = dragWidget->GetComponent<FreeCamUpgrade>();
    EXPECT_FALSE(drag->clicked);
    EXPECT_EQ(drag->firsttouchpos, Vector3(0.f));
    // Read after the release frame, so the exact comparison below shows that no turning is left
    // over.
    const float after = Heading();
    Frame();
    EXPECT_EQ(Heading(), after);

    views().ChangeCamPos(upgradeView->transform(), {});
    // Cleared once the glide has been requested, so only lines logged from then on are checked.
    Log::ClearCapture();
    Hold(-300, 5);
    // The press is still registered during the glide; only the turning is held back.
    EXPECT_TRUE(drag->clicked);
    for (const LogLine& l : Log::Captured())
        EXPECT_NE(l.level, LogLevel::ERROR) << "no heading goal while the camera glides: " << l.text;
}

class Orbit : public OfficeScene {
protected:
    cameraRotateAroundTarget* MakeOrbit() {
        // Created before the orbit camera and never assigned to it, so the component has to find
        // it itself.
        GameObject* target = GameObject::Create("Camera Target");
        target->transform()->SetPosition({1, 1, 1});
        GameObject* cam = GameObject::Create("OrbitCamera");
        cam->transform()->SetEulerAngles({30, 90, 0});
        auto* orbit = cam->AddComponent<cameraRotateAroundTarget>();
        orbit->distance = 4;
        Frame();
        return orbit;
    }
};

TEST_F(Orbit, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    // A single turn is added or taken off before clamping: -370 becomes -10, but -720 only reaches
    // -360 and ends at the lower limit, -20.
    for (const Case c : {Case{-370, -10}, Case{370, 10}, Case{50, 50}, Case{-30, -20}, Case{100, 80}, Case{-720, -20}})
        EXPECT_FLOAT_EQ(cameraRotateAroundTarget::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

TEST_F(Orbit, OrbitsTheTargetByThePointerAxesAndHoldsStillWhileTheButtonIsDown) {
    Launch();
    cameraRotateAroundTarget* orbit = MakeOrbit();
    ASSERT_NE(orbit->target, nullptr);
    EXPECT_EQ(orbit->target->name, "Camera Target");
    EXPECT_NEAR(orbit->x, 90, 1e-3f);
    EXPECT_NEAR(orbit->y, 30, 1e-3f);
    Transform* t = orbit->transform();
    ExpectNear(t->position(), Vector3(1, 1, 1) + Euler(30, 90, 0) * Vector3(0, 0, -4));

    pointer().PointerMove(100, 0);  // 100 px: "Mouse X" 10
    Frame();
    // 10 × 250 × 0.02 adds 50 degrees, from 90 to 140.
    EXPECT_NEAR(orbit->x, 90 + 10 * 250 * 0.02f, 1e-3f);
    EXPECT_NEAR(glm::length(t->position() - Vector3(1, 1, 1)), 4, 1e-4f);

    pointer().PointerDown(100, 0);
    Frame();
    // Taken with the button already down, so any later change would come from the move or the
    // scroll.
    const Vector3 held = t->position();
    pointer().PointerMove(300, 200);
    pointer().Scroll(3);
    Frame();
    EXPECT_EQ(t->position(), held);
    EXPECT_EQ(orbit->distance, 4);
}

}  // namespace
}  // namespace krimble::test
