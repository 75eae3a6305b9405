// Typing a code on a device's keys: the digits, each key's feedback, the end of entry.

#include "stage_fixture.h"

namespace krimble::test {
namespace {

TEST_F(StageTest, SetUpShowsOneModelOfTheCasesGroupAndLogsTheKind) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::BICYCLE);
    // Shown by hand, because the group of another kind has to be visible before hiding it proves
    // anything.
    At("/Devices/Phones")->SetActive(true);
    stage->ModController();
    EXPECT_FALSE(At("/Devices/Phones")->activeSelf()) << "every group is hidden first";
    EXPECT_TRUE(At("/Devices/Bicycles")->activeSelf());
    EXPECT_EQ(stage->EnteredText, Model("Bicycles")->transform()->GetChild(0)->gameObject->GetComponent<TextMesh>());
    int lines = 0;
    // Adds 1 when both level and text match, so the same text logged at another level is not
    // counted.
    for (const LogLine& l : Log::Captured()) lines += l.level == LogLevel::ERROR && l.text == "AAAA__ELECTRONIC";
    EXPECT_EQ(lines, 1);
}

// The fly-in: 1.2 + 0.5 + 1 s of waits, then a 0.4 s move; the view moves to the puzzle camera.
TEST_F(StageTest, DeviceKeysWorkOnlyOnceTheModelHasFlownIn) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER);
    stage->ModController();
    // The checks fall at 1.24, 2.24, 2.84 and 3.20 s. The move runs from 2.7 to 3.1 s, so at 2.84
    // s the model is visible yet takes no keys, and at 3.20 s it has landed.
    Advance(1.24);
    EXPECT_TRUE(At("/PuzzleCamera")->activeSelf());
    Advance(1.0);
    EXPECT_FALSE(At("/MainCamera")->activeSelf()) << "hidden once the camera has turned";
    Advance(0.6);
    EXPECT_TRUE(Model("Computers")->activeSelf());
    EXPECT_FALSE(stage->IsOnce);
    Advance(0.36);
    EXPECT_TRUE(stage->IsOnce);
    EXPECT_TRUE(Near(Model("Computers")->transform()->position(), Vector3(0)));
    EXPECT_NEAR(stage->ByPoldCamera->fieldOfView, 50.f, 1e-3f);
}

TEST_F(StageTest, ALockedCaseTakesKeysFromSetUp) {
    Load(MOD::CASE);
    stage->ModController();
    // No time passes between the set-up and this check, so a case needs no wait before its first
    // key.
    EXPECT_TRUE(stage->IsOnce);
    EXPECT_TRUE(At("/Devices/Cases")->activeSelf());
}

// `right` holds the expected verdict for each position of `digits`, judged against the code 472.
struct Typed {
    const char* digits;
    std::array<bool, 3> right;
};

class Feedback : public StageTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(Feedback, EachDigitIsJudgedAtItsPosition) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER);
    Open();
    GameObject* model = Model("Computers");
    const std::string digits = GetParam().digits;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The flags are read right after each tap, before the next digit, so each key is checked
        // for the position at which it was pressed.
        Key* key = KeyOf(model, digits[i] - '0')->GetComponent<Key>();
        Tap(key->gameObject());
        EXPECT_EQ(key->D, GetParam().right[i]) << "digit " << i;
        EXPECT_EQ(key->F, !GetParam().right[i]) << "digit " << i;
    }
    EXPECT_EQ(stage->EnteredPassword, digits);
    EXPECT_EQ(stage->EnteredText->text, digits);
    // Holds the index of the last digit entered: -1 before the first press and 2 after the third.
    EXPECT_EQ(stage->stringValue, 2);
}

// In 274 the digits 2 and 4 belong to the code but stand in each other's place, so only the 7 is
// right. A test for mere presence would accept all three.
INSTANTIATE_TEST_SUITE_P(Codes, Feedback,
                         ::testing::Values(Typed{"472", {true, true, true}}, Typed{"412", {true, false, true}},
                                           Typed{"274", {false, true, false}}));

TEST_F(StageTest, AFourthPressChangesNothing) {
    // A phone is not judged until its enter button is pressed, so here the third digit alone has
    // closed the entry.
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::PHONE);
    Open();
    Type(Model("Phones"), "4725");
    EXPECT_EQ(stage->EnteredPassword, "472");
    EXPECT_EQ(stage->EnteredText->text, "472");
    EXPECT_FALSE(stage->IsOnce);
}

TEST_F(StageTest, PressesOffTheKeysAreIgnored) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER);
    Open();
    TapScreen({5, 5});
    Tap(Model("Computers")->transform()->GetChild(0)->gameObject);  // the display: no collider, no key
    EXPECT_EQ(stage->EnteredPassword, "");
    // Still at its starting value, so neither tap was counted as a digit.
    EXPECT_EQ(stage->stringValue, -1);
}

TEST_F(StageTest, AKeyBouncesAndComesBackToItsScale) {
    Load(MOD::ELECTRONIC, ELECTRONIC_CATEGORY::COMPUTER);
    Open();
    Transform* key = KeyOf(Model("Computers"), 4)->transform();
    Camera* cam = Camera::main();
    // Taken before the press, while the key is at rest. Tap is not used because it would run two
    // frames without sampling the scale.
    const Vector3 p = cam->WorldToScreenPoint(key->position());
    PointerDown(engine, {p.x, p.y});
    float smallest = 1.f;
    for (int i = 0; i < 15; ++i) {
        Frame();
        smallest = std::min(smallest, key->localScale().x);
        // Releases after the first frame, as a tap does, while the bounce is still going. The 15
        // frames give it 0.3 s to dip to 0.7 and return to 1.
        if (i == 0) PointerUp(engine);
    }
    EXPECT_NEAR(smallest, 0.7f, 1e-3f);
    EXPECT_NEAR(key->localScale().x, 1.f, 1e-3f);
    EXPECT_NEAR(key->localScale().z, 1.f, 1e-3f);
}

}  // namespace
}  // namespace krimble::test
