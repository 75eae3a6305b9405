// Judging the whole code and each device's outcome: when, and what it shows.

#include "stage_fixture.h"

namespace krimble::test {
namespace {

// Devices judged by themselves 0.4 s after the third digit; their enter button is never armed.
class JudgedAfterTheThirdDigit : public StageTest, public ::testing::WithParamInterface<ELECTRONIC_CATEGORY> {};

// The first wait, 0.3 s, stops short of the 0.4 s delay. The further 0.12 s brings the total to
// 0.42 s, which is 21 frames and one past the delay.
TEST_P(JudgedAfterTheThirdDigit, WithoutAnEnterPress) {
    Load(MOD::ELECTRONIC, GetParam());
    Open();
    const char* group = GetParam() == ELECTRONIC_CATEGORY::COMPUTER ? "Computers" : "Bicycles";
    Type(Model(group), "472");
    EXPECT_FALSE(stage->IsEnterButton);
    Advance(0.3);
    EXPECT_EQ(Verdicts(), 0);
    Advance(0.12);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(stage->NowObj, Model(group));
}

INSTANTIATE_TEST_SUITE_P(Devices, JudgedAfterTheThirdDigit,
                         ::testing::Values(ELECTRONIC_CATEGORY::COMPUTER, ELECTRONIC_CATEGORY::BICYCLE));

TEST_F(StageTest, APhoneWaitsForItsEnterButton) {
    // Index 1 selects the second entry of PhoneSprites, Tex(1), which the last check expects on
    // the screen.
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::PHONE, 1);
    Open();
    GameObject* phone = Model("Phones");
    GameObject* enter = phone->transform()->Find("Enter")->gameObject;
    Type(phone, "47");
    Tap(enter);
    EXPECT_EQ(Verdicts(), 0) << "an enter press before the third digit does nothing";
    Type(phone, "2");
    EXPECT_TRUE(stage->IsEnterButton);
    // A full second is well past the 0.4 s after which other devices judge themselves, so a phone
    // that used the same timer would show a verdict here.
    Advance(1);
    EXPECT_EQ(Verdicts(), 0);

    Tap(enter);
    EXPECT_FALSE(stage->IsEnterButton);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(Lines("True Password Telefon"), 1);
    EXPECT_FALSE(phone->transform()->GetChild(0)->gameObject->activeSelf()) << "the display goes";
    EXPECT_FALSE(phone->transform()->Find("Keys")->gameObject->activeSelf()) << "the keypad goes";
    EXPECT_EQ(phone->GetComponent<MeshRenderer>()->material()->mainTexture, Tex(1)) << "the unlocked screen of index 1";
}

TEST_F(StageTest, APhoneOfIndexThreeUnlocksWithoutANewScreen) {
    // PhoneSprites holds Tex(0) to Tex(2) for the indices 0 to 2, so index 3 is one past its end
    // and there is no unlocked screen to show.
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::PHONE, 3);
    Open();
    GameObject* phone = Model("Phones");
    // The wallpaper is drawn at random from two textures, so the one in use is noted before the
    // unlock and compared afterwards.
    Texture* wallpaper = phone->GetComponent<MeshRenderer>()->material()->mainTexture;
    ASSERT_TRUE(wallpaper == Tex(4) || wallpaper == Tex(5));
    Type(phone, "472");
    Tap(phone->transform()->Find("Enter")->gameObject);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(phone->GetComponent<MeshRenderer>()->material()->mainTexture, wallpaper);
}

TEST_F(StageTest, ARightComputerCodeShowsTheDesktop) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER);
    Open();
    GameObject* computer = Model("Computers");
    Type(computer, "472");
    // Covers the 0.4 s judging delay. Tex(3) is the only entry of ComputerSprites and is used
    // nowhere else, so finding it on the mesh proves the change.
    Advance(0.5);
    EXPECT_EQ(computer->GetComponent<MeshRenderer>()->material()->mainTexture, Tex(3));
    EXPECT_FALSE(computer->transform()->GetChild(0)->gameObject->activeSelf());
    EXPECT_EQ(Lines("True Password Bilgisayar"), 1);
}

TEST_F(StageTest, ARightBicycleCodeOpensTheLock) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::BICYCLE);
    Open();
    Type(Model("Bicycles"), "472");
    Advance(0.5);
    EXPECT_TRUE(Model("Bicycles")->GetComponent<Animator>()->GetBool("Open"));
    EXPECT_EQ(Lines("True Passwor Bisiklet"), 1);
}

// A cabinet or a case reveals its content: 1.5 s to the camera's move back, 0.25 s to the spin
// and the punch, 1 s to the win.
struct Reveal {
    // One row per kind that holds something. `enter` tells whether the code is judged by a tap on
    // the enter button or by the 0.4 s timer, and `line` is the log text that must appear exactly
    // once.
    MOD mod;
    const char* group;
    bool enter;
    const char* line;
};

class Reveals : public StageTest, public ::testing::WithParamInterface<Reveal> {};

TEST_P(Reveals, TheContentAndThenTheWin) {
    const Reveal& r = GetParam();
    Load(r.mod, ELECTRONIC_CATEGORY::CABINET);
    Open();
    // Open waits only for a device, so a case gets the same 3.2 s here. That keeps the taps and
    // the camera position noted below clear of any opening move.
    if (r.mod == MOD::CASE) Advance(3.2);
    GameObject* model = Model(r.group);
    Type(model, "472");
    if (r.enter) Tap(model->transform()->Find("Enter")->gameObject);
    else Advance(0.4);
    // Zero point of the reveal. It is taken right after the enter tap or the timer wait, so it can
    // trail the judging itself by a frame or so.
    const double judged = engine.time().time;

    ASSERT_NE(stage->NewInstanceObje, nullptr);
    // The revealed object is a new instance; the template stays under its inactive parent and is
    // not used up.
    EXPECT_NE(stage->NewInstanceObje, content);
    // Child 1 of a model is its RevealPoint, an order that the fixture's Device sets.
    EXPECT_TRUE(Near(stage->NewInstanceObje->transform()->position(), model->transform()->GetChild(1)->position()));
    EXPECT_NEAR(stage->NewInstanceObje->transform()->eulerAngles().y, 270.f, 0.1f);
    EXPECT_TRUE(model->GetComponent<Animator>()->GetBool("Open"));
    EXPECT_EQ(Lines(r.line), 1);
    // A copy of the position before the camera moves. The reveal shifts the camera by 3 along z,
    // and the check after the loop measures from here.
    const Vector3 camera = stage->ByPoldCamera->transform()->position();

    while (Wins() == 0 && engine.time().time - judged < 4) Frame();
    // 1.5 + 0.25 + 1 gives 2.75 s, and the tolerance allows two frames of 0.02 s. The loop gives
    // up after 4 s, so a win that never comes fails here instead of hanging the run.
    EXPECT_NEAR(engine.time().time - judged, 2.75, 0.05);
    EXPECT_TRUE(Near(stage->ByPoldCamera->transform()->position(), camera + Vector3(0, 0, 3), 0.01f));
    EXPECT_TRUE(Near(stage->NewInstanceObje->transform()->position(), stage->sonucObjeSergi->position()));
    // By the win the content has grown to twice its size while the opened model has shrunk away to
    // nothing.
    EXPECT_NEAR(stage->NewInstanceObje->transform()->localScale().x, 2.f, 1e-3f);
    EXPECT_NEAR(model->transform()->localScale().x, 0.f, 1e-3f);
    EXPECT_TRUE(stage->NewInstanceObje->GetComponent<Rotate>()->IsOnce);
    // Child 0 of the puzzle camera is the Sparkle object, which the fixture builds hidden, so
    // being active means the win switched it on.
    EXPECT_TRUE(stage->ByPoldCamera->transform()->GetChild(0)->gameObject->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Reveals,
                         ::testing::Values(Reveal{MOD::ELECTRONIC, "Cabinets", true, "True Password Dolap"},
                                           Reveal{MOD::CASE, "Cases", false, "Kasa Sifresi Dogru"}));

// `category` selects the device for an ELECTRONIC row, and `enter` again tells an enter tap from
// the timer.
struct Wrong {
    MOD mod;
    ELECTRONIC_CATEGORY category;
    const char* group;
    bool enter;
    const char* line;
};

class WrongCodes : public StageTest, public ::testing::WithParamInterface<Wrong> {};

TEST_P(WrongCodes, FailAtOnceAndZoomTheMainCamera) {
    const Wrong& w = GetParam();
    Load(w.mod, w.category);
    Open();
    if (w.mod == MOD::CASE) Advance(3.2);
    GameObject* model = Model(w.group);
    // 412 differs from 472 only in the middle digit, so a check of the first or last digit alone
    // would let it pass.
    Type(model, "412");
    if (w.enter) Tap(model->transform()->Find("Enter")->gameObject);
    else Advance(0.42);
    EXPECT_EQ(Verdicts(), 1);
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(Lines(w.line), 1);
    Advance(1);
    // The cameras are built with fields of view of 70 and 50, so 40 can only come from the zoom,
    // which the extra second lets finish.
    EXPECT_NEAR(Camera::main()->fieldOfView, 40.f, 1e-3f);
    // The cabinet and the case have content to reveal, and a wrong code must not create an
    // instance of it.
    EXPECT_EQ(stage->NewInstanceObje, nullptr);
}

// The category in the CASE row has no bearing on the result, since that mod plays the case problem
// instead of a device.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WrongCodes,
    ::testing::Values(Wrong{MOD::ELECTRONIC, ELECTRONIC_CATEGORY::PHONE, "Phones", true, "False Password Telefon"},
                      Wrong{MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER, "Computers", false, "Fail Password Bilgisayar"},
                      Wrong{MOD::ELECTRONIC, ELECTRONIC_CATEGORY::BICYCLE, "Bicycles", false, "Fail Password Bisiklet"},
                      Wrong{MOD::ELECTRONIC, ELECTRONIC_CATEGORY::CABINET, "Cabinets", true, "False Password Dolap"},
                      Wrong{MOD::CASE, ELECTRONIC_CATEGORY::PHONE, "Cases", false, "Kasa Sifresi Yanlıs"}));

TEST_F(StageTest, TheCodeIsJudgedOnce) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER);
    Open();
    Type(Model("Computers"), "472");
    Advance(0.5);
    // Calls the judging again after the timer has already run it. The 4 s that follow leave room
    // for a delayed second verdict, which would raise both counts to 2.
    stage->PasswordControll();
    Advance(4);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(Verdicts(), 1);
}

}  // namespace
}  // namespace krimble::test
