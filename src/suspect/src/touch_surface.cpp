// The touch surface's life: publication, the case's callbacks, finger down and up.

#include "caseflow/krimble_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/manager_slot.h"
#include "platform/core/transform.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

namespace krimble {

void TouchManager::Awake() { PublishSlot(instance, *this); }

void TouchManager::OnDestroy() { ClearSlot(instance, *this); }

// The case controller subscribes its own completion handler when it is created, so ours runs
// after it; both lists live as long as this scene load, like this component.
void TouchManager::Start() {
    KrimbleManager* km = KrimbleManager::instance;
    if (!km) return;
    km->onCompleteKrimble += [this] { GameComplete(); };
    km->onFailKrimble += [this] { OnKrimbleFail(); };
}

void TouchManager::OnPointerDown(const PointerEvent&) {
    KrimbleManager* km = KrimbleManager::instance;
    if (km && !km->touchOff) onTouch = true;
}

// Before the case starts a release is ignored and the finger keeps its state.
void TouchManager::OnPointerUp(const PointerEvent&) {
    KrimbleManager* km = KrimbleManager::instance;
    if (!km || !km->isGameStarted) return;
    onTouch = false;
    if (RagdollManager::instance) RagdollManager::instance->OnTouchUp();
    km->TortureExit();
}

void TouchManager::GameComplete() {
    bitti = true;
    if (!toolParent) return;
    for (Transform* child : toolParent->children()) child->gameObject->SetActive(false);
}

void TouchManager::OnKrimbleFail() {
    if (toolParent) toolParent->gameObject->SetActive(false);
}

}  // namespace krimble
