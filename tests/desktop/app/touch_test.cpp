// SDL's touches are the finger: one finger at a time works a body zone and types on the puzzle's
// keys, through the window's queue and the app's own event pass.

#include "desktop_fixture.h"
#include "runner_pointing.h"
#include "platform/input/input_module.h"

namespace krimble::test {
namespace {


Vector2 ZonePoint(Engine& e, const std::string& zone) {
    float x = 0, y = 0;
    const std::string error = PointOfZone(e, zone, x, y);
    EXPECT_EQ(error, "");
    return {x, y};
}

TEST_F(DesktopGame, OneFingerWorksABodyZoneWhileASecondIsIgnored) {
    ASSERT_TRUE(Play(kToTheInterrogation));
    auto& input = engine().Module<InputModule>();
    const Vector2 zone = ZonePoint(engine(), "KAFA_SAG_UST");
    PushFinger(SDL_FINGERDOWN, 1, zone);
    Advance(0.5);
    ASSERT_TRUE(Play("expect TouchManager.onTouch == true\nexpect KrimbleManager.tortureDeger > 0.2"));

    // A second finger lands off the suspect, slides and lifts; the mouse presses and lifts too,
    // as do the mouse events SDL makes up from touches: the first finger keeps the pointer.
    const Vector2 elsewhere{10, 10};
    PushFinger(SDL_FINGERDOWN, 2, elsewhere);
    PushFinger(SDL_FINGERMOTION, 2, elsewhere + Vector2(30, 5));
    PushMouse(SDL_MOUSEBUTTONDOWN, elsewhere);
    PushMouse(SDL_MOUSEBUTTONDOWN, elsewhere, SDL_TOUCH_MOUSEID);
    Frames(2);
    PushFinger(SDL_FINGERUP, 2, elsewhere);
    PushMouse(SDL_MOUSEBUTTONUP, elsewhere);
    PushMouse(SDL_MOUSEBUTTONUP, elsewhere, SDL_TOUCH_MOUSEID);
    Frames(2);
    EXPECT_TRUE(input.ButtonHeld(0));
    EXPECT_NEAR(input.pointerPosition().x, zone.x, 0.5f);
    EXPECT_NEAR(input.pointerPosition().y, zone.y, 0.5f);
    ASSERT_TRUE(Play("expect TouchManager.onTouch == true"));

    // The first finger slides to another zone and works it, then lifts: the work stops.
    const Vector2 body = ZonePoint(engine(), "GOVDE_SOL_UST");
    PushFinger(SDL_FINGERMOTION, 1, body);
    Frames(3);
    EXPECT_NEAR(input.pointerPosition().x, body.x, 0.5f);
    PushFinger(SDL_FINGERUP, 1, body);
    Frames(2);
    EXPECT_FALSE(input.ButtonHeld(0));
    ASSERT_TRUE(Play("expect TouchManager.onTouch == false"));

    // Lifted, a new finger takes the pointer: the second one now.
    PushFinger(SDL_FINGERDOWN, 2, zone);
    Frames(2);
    EXPECT_TRUE(input.ButtonHeld(0));
    ASSERT_TRUE(Play("expect TouchManager.onTouch == true"));
    PushFinger(SDL_FINGERUP, 2, zone);
    Frames(2);
}

TEST_F(DesktopGame, AFingerTypesTheCodeOnThePuzzlesKeys) {
    ASSERT_TRUE(Play(kToTheInterrogation));
    // The meter is filled by calls (the case flow's own tests play it); the keys are touched.
    ASSERT_TRUE(Play(R"(
call KrimbleManager.OnTorture 0
advance 1.6
call KrimbleManager.TortureExit
advance 0.5
call KrimbleManager.OnTorture 4
advance 1.6
call KrimbleManager.TortureExit
advance 0.5
call KrimbleManager.OnTorture 1
advance 2.5
call KrimbleManager.OnTorture 2
advance 1.6
call KrimbleManager.TortureExit
advance 0.5
call KrimbleManager.OnTorture 3
advance 1.64
call KrimbleManager.TortureExit
advance 2.1
call KrimbleManager.OnTorture 5
advance 1.6
call KrimbleManager.TortureExit
advance 0.5
call KrimbleManager.OnTorture 0
advance 1.6
call KrimbleManager.TortureExit
advance 0.5
call KrimbleManager.OnTorture 1
advance 0.3
expect KrimbleManager.sliderAsamaIndex == 3
advance 5.3
expect Eastage.IsOnce == true
press-where Key.NumberValue == 4
release
advance 0.1
press-where Key.NumberValue == 8
release
advance 0.1
press-where Key.NumberValue == 2
release
advance 0.1
expect Eastage.EnteredPassword == "482"
press-on /Puzzle/Devices/Phones/Phone2/Keys/Enter
release
advance 0.1
expect store.level == 1
)"));
}

}  // namespace
}  // namespace krimble::test
