// The first-time tutorial: an animated hand works the suspect while the tool follows it, the game
// pauses for a moment with the tutorial's messages, then play resumes with a small zoom.

#include "caseflow/krimble_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

namespace krimble {
namespace {

// The scripted drag runs strictly between these marks of the tutorial's game-time clock.
constexpr float kDragFrom = 2.f;
constexpr float kDragUntil = 3.8f;
constexpr float kPauseSeconds = 2.f;
constexpr float kClosingStepSeconds = 1.f;
constexpr float kZoomDegrees = 5.f;
constexpr float kZoomSeconds = 0.5f;

void SetChildActive(GameObject* panel, int child, bool on) {
    if (panel && child < panel->transform()->childCount()) panel->transform()->GetChild(child)->gameObject->SetActive(on);
}

void SetDragAnim(GameObject* panel, bool on) {
    if (Animator* animator = panel ? panel->GetComponent<Animator>() : nullptr) animator->SetBool("dragAnim", on);
}

}  // namespace

void KrimbleManager::StartTutorial() {
    tutorial = true;
    if (tutorialPanel) tutorialPanel->SetActive(true);
}

// Runs before the meters in the same step, so the scripted press reaches them at once. The pause
// begins in the first step at or after the drag's end, since the drag leaves the press set; a
// press of the player's own before the drag begins it at once. Once the pause has come the drag
// is over for good: an early press pauses with the clock still short of the drag's window, and
// a drag started in the closing steps would hold the press down after the tutorial, with no
// finger on the screen.
void KrimbleManager::TutorialStep(float dt) {
    tutorialTimer += dt;
    TouchManager* touch = TouchManager::instance;
    if (!tutorialPaused_ && tutorialTimer > kDragFrom && tutorialTimer < kDragUntil) {
        if (touch) touch->onTouch = true;
        SetDragAnim(tutorialPanel, true);
        return;
    }
    Log::Debug("88");
    if (touch && touch->onTouch && !tutorialPaused_) {
        tutorialPaused_ = true;
        Time::Hold(kTutorialHold);
        SetChildActive(tutorialPanel, 1, true);
        StartSequence(TutorialBitir());
    }
}

Sequence KrimbleManager::TutorialBitir() {
    SetChildActive(tutorialPanel, 3, true);
    SetChildActive(tutorialPanel, 2, false);
    co_await WaitRealtime(kPauseSeconds);

    SetChildActive(tutorialPanel, 3, false);
    SetChildActive(tutorialPanel, 4, false);
    Time::Release(kTutorialHold);
    if (TouchManager::instance) TouchManager::instance->onTouch = false;
    SetDragAnim(tutorialPanel, false);
    if (RagdollManager::instance) RagdollManager::instance->OnTouchUp();
    TortureExit();
    SetChildActive(tutorialPanel, 1, false);
    SetChildActive(tutorialPanel, 0, false);
    co_await WaitRealtime(kClosingStepSeconds);

    SetChildActive(tutorialPanel, 5, true);
    co_await WaitRealtime(kClosingStepSeconds);

    if (tutorialPanel) tutorialPanel->SetActive(false);
    tutorial = false;
    if (Camera* camera = mainMenuCamera ? mainMenuCamera->GetComponent<Camera>() : nullptr)
        Tween::FieldOfView(camera, kZoomDegrees, kZoomSeconds).SetRelative().SetEase(FlashEase);
}

}  // namespace krimble
