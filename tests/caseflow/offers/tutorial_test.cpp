#include "offers_fixture.h"

#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "suspect/touch_manager.h"

namespace krimble::test {
namespace {

class TutorialTest : public OffersTest {
protected:
    GameObject* Child(int i) const { return km->tutorialPanel->transform()->GetChild(i)->gameObject; }
    bool Dragging() const { return km->tutorialPanel->GetComponent<Animator>()->GetBool("dragAnim"); }
    float FieldOfView() const { return km->mainMenuCamera->GetComponent<Camera>()->fieldOfView; }
    bool Paused() const { return Time::timeScale() == 0.f; }
};

TEST_F(TutorialTest, WithoutAPressTheHandDragsThenTheGamePausesTwoRealSecondsAndTheViewZooms) {
    Load();
    km->StartTutorial();
    EXPECT_TRUE(km->tutorial);
    EXPECT_TRUE(km->tutorialPanel->activeSelf());

    // 2 s of game time before the drag; the first step past 2 s starts it.
    Step(100);
    EXPECT_FALSE(TouchManager::instance->onTouch);
    EXPECT_FALSE(Dragging());
    Step();
    EXPECT_TRUE(TouchManager::instance->onTouch);
    EXPECT_TRUE(Dragging());

    // The pause begins in the first step at or after 3.8 s.
    StepsUntil([&] { return Paused(); });
    EXPECT_GE(km->tutorialTimer, 3.8f - 1e-4f);
    EXPECT_LT(km->tutorialTimer, 3.8f + 0.021f);
    EXPECT_TRUE(Child(1)->activeSelf());
    EXPECT_TRUE(Child(3)->activeSelf());
    EXPECT_FALSE(Child(2)->activeSelf());

    // Game time stands still: no physics step, so the tutorial clock does not move.
    const float timer = km->tutorialTimer;
    Advance(1.98);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(km->tutorialTimer, timer);
    Advance(0.04);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(TouchManager::instance->onTouch);
    EXPECT_FALSE(Dragging());
    for (int i : {0, 1, 3, 4}) EXPECT_FALSE(Child(i)->activeSelf()) << i;
    EXPECT_FALSE(Child(5)->activeSelf());
    Advance(1.0);
    EXPECT_TRUE(Child(5)->activeSelf());
    EXPECT_TRUE(km->tutorial);
    Advance(1.0);
    EXPECT_FALSE(km->tutorialPanel->activeSelf());
    EXPECT_FALSE(km->tutorial);
    Advance(0.6);
    EXPECT_FLOAT_EQ(FieldOfView(), 55.f);
}

TEST_F(TutorialTest, APressBeforeTheDragPausesAtOnce) {
    Load();
    km->StartTutorial();
    Advance(1.0);
    TouchManager::instance->onTouch = true;
    Step();
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Dragging());
    EXPECT_LT(km->tutorialTimer, 1.1f);
    Advance(4.1);
    EXPECT_FALSE(km->tutorial);
}

// A press during the closing seconds (time running, the tutorial still on) must not pause the
// game a second time nor zoom twice.
TEST_F(TutorialTest, APressWhileClosingNeitherPausesAgainNorZoomsTwice) {
    Load();
    km->StartTutorial();
    StepsUntil([&] { return Paused(); });
    Advance(2.5);
    ASSERT_FALSE(Paused());
    ASSERT_TRUE(km->tutorial);
    TouchManager::instance->onTouch = true;
    Step();
    EXPECT_FALSE(Paused());
    Advance(3.0);
    EXPECT_FALSE(km->tutorial);
    EXPECT_FLOAT_EQ(FieldOfView(), 55.f);
}

TEST_F(TutorialTest, TheTutorialStepRunsOnlyWhileTheTutorialIsOn) {
    Load();
    Advance(5.0);
    EXPECT_EQ(km->tutorialTimer, 0.f);
    EXPECT_FALSE(TouchManager::instance->onTouch);
    EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace krimble::test
