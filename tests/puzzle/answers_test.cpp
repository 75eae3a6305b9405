// A question case: the pictures, the tap on one of them, the mark and the verdict a second later.

#include "stage_fixture.h"

#include "platform/ui/ui_module.h"

namespace krimble::test {
namespace {

class AnswerTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Load(MOD::SELECT);
        stage->ModController();
        UI::Layout();
    }
    GameObject* Picture(int i) const { return At("/Canvas/Icons/Answer" + std::to_string(i) + "/Picture"); }
    GameObject* Mark(int i, const char* which) const {
        return At("/Canvas/Icons/Answer" + std::to_string(i) + "/" + which);
    }
    void TapPicture(int i) { TapScreen(Picture(i)->GetComponent<RectTransform>()->screenRect().center()); }
};

TEST_F(AnswerTest, SetUpFillsThePicturesAndMarksTheRightOne) {
    EXPECT_TRUE(At("/Canvas/Icons")->activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stage->ReplyIcons[static_cast<std::size_t>(i)]->sprite, sprites[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(Picture(i)->GetComponent<ButtonValue>()->Isvalue, i == 1);
    }
}

TEST_F(AnswerTest, TheRightPictureShowsItsMarkAtOnceAndWinsASecondLater) {
    const float y = At("/Canvas/Icons")->transform()->position().y;
    TapPicture(1);
    EXPECT_TRUE(Mark(1, "Right")->activeSelf());
    EXPECT_FALSE(Mark(1, "Wrong")->activeSelf());
    EXPECT_EQ(Lines("DogruCevap"), 1);
    Advance(0.9);
    EXPECT_EQ(Verdicts(), 0);
    Advance(0.1);
    EXPECT_EQ(Wins(), 1);
    Advance(1.1);
    EXPECT_NEAR(At("/Canvas/Icons")->transform()->position().y, y - 1500.f, 0.5f);
}

TEST_F(AnswerTest, AWrongPictureShowsTheWrongMarkAndFails) {
    TapPicture(2);
    EXPECT_TRUE(Mark(2, "Wrong")->activeSelf());
    EXPECT_EQ(Lines("Fail---"), 1);
    Advance(1.04);
    EXPECT_EQ(Verdicts(), 1);
    EXPECT_EQ(Wins(), 0);
}

// The pictures stay on screen for a second after the answer; later taps must not start a second
// verdict (a second win would raise the level and the rotation twice).
TEST_F(AnswerTest, TapsAfterTheFirstAnswerAreIgnored) {
    TapPicture(1);
    TapPicture(1);
    TapPicture(0);
    EXPECT_FALSE(Mark(0, "Wrong")->activeSelf());
    Advance(3);
    EXPECT_EQ(Wins(), 1);
    EXPECT_EQ(Verdicts(), 1);
    EXPECT_EQ(static_cast<int>(GameConst::davaIndex), 1);
}

}  // namespace
}  // namespace krimble::test
