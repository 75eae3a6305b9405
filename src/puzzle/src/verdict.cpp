// The verdict reaches the case controller: its WIN or FAIL sequence, hosted on this component.

#include "puzzle/eastage.h"

#include "caseflow/krimble_manager.h"
#include "effects/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "puzzle/button_value.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {
namespace {

// The marks are children of the picture's parent, not of the picture: child 1 for right and child
// 2 for wrong, so the parent needs at least three children to show both.
void ShowMark(ButtonValue* picture, int child) {
    Transform* slot = picture->transform()->parent();
    if (slot && child < slot->childCount()) slot->GetChild(child)->gameObject->SetActive(true);
    else Log::Error("Eastage: answer picture {} has no mark at child {} of its parent", picture->gameObject()->Path(), child);
}

// Callers must test this before they dereference the controller; when it is absent the verdict is
// logged and dropped.
bool CaseController() {
    if (KrimbleManager::instance) return true;
    Log::Error("Eastage: no case controller to take the verdict");
    return false;
}

}  // namespace

// The pictures stay tappable until they slide away; only the first tap is the answer.
void Eastage::SelectModButtonController(ButtonValue* MyButton) {
    // A null button returns before the flag is set, so it does not use up the single answer.
    if (!MyButton || verdictGiven_) return;
    verdictGiven_ = true;
    Audio::Play(game_sounds::KeypadBeep(3));
    if (MyButton->Isvalue) {
        Audio::Play("code_right");
        // Cleared at the tap itself, a second before DelayWin starts the WIN sequence.
        if (KrimbleManager::instance) KrimbleManager::instance->isGameStarted = false;
        if (RagdollManager::instance) RagdollManager::instance->SetTexture("agla");
        // The second's delay keeps the mark in view before the pictures slide away.
        Invoke("DelayWin", 1.f);
        Log::Info("DogruCevap");
        ShowMark(MyButton, 1);
    } else {
        Audio::Play("code_wrong");
        Vibration::Pulse(120, "wrong answer");
        Invoke("DelayFail", 1.f);
        Log::Info("Fail---");
        ShowMark(MyButton, 2);
    }
}

void Eastage::WinPanel() {
    // Set here because this path has no tap handler before it; DelayWin omits it, as
    // SelectModButtonController has already changed the face.
    if (RagdollManager::instance) RagdollManager::instance->SetTexture("agla");
    if (CaseController()) StartSequence(KrimbleManager::instance->WIN());
}

void Eastage::FailPanel() {
    // The parentheses around the name keep a function-like macro called FAIL from being expanded
    // here.
    if (CaseController()) StartSequence((KrimbleManager::instance->FAIL)());
    // Runs even without a case controller, unlike the sequence above.
    if (Camera* main = Camera::main()) Tween::FieldOfView(main, 40.f, 1.f);
}

void Eastage::DelayWin() {
    // The move is relative, so icons at y 200 end at -1300. The WIN sequence starts in the same
    // call and does not wait for the slide.
    if (IconsParent) Tween::MoveY(IconsParent->transform(), -1500.f, 1.f).SetRelative();
    if (CaseController()) StartSequence(KrimbleManager::instance->WIN());
}

void Eastage::DelayFail() {
    if (IconsParent) Tween::MoveY(IconsParent->transform(), -1500.f, 1.f).SetRelative();
    if (CaseController()) StartSequence((KrimbleManager::instance->FAIL)());
}

}  // namespace krimble
