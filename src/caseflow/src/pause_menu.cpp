/*
 * Pauses play by placing a hold on Time and swapping the pause button for the pause panel.
 * Offered() works out from the case panels whether a pause is possible, and Update asks it again
 * each frame to keep the button right. The `paused` flag ties PauseGame, ResumeGame and OnDestroy
 * together, so that a hold is released once.
 */
#include "caseflow/pause_menu.h"

#include "caseflow/krimble_manager.h"
#include "object_switch.h"
#include "platform/audio/audio.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/manager_slot.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/input/input_module.h"

namespace krimble {
namespace {

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

void PauseMenu::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    r.Field("pauseButton", pauseButton);
    r.Field("panel", panel);
    r.Field("paused", paused);
    r.Method("PauseGame", &PauseMenu::PauseGame);
    r.Method("ResumeGame", &PauseMenu::ResumeGame);
    r.Function("Offered", &PauseMenu::Offered);
}

void PauseMenu::Awake() {
    PublishSlot(instance, *this);
    caseflow_detail::SetActive(panel, false);
    caseflow_detail::SetActive(pauseButton, Offered());
}

void PauseMenu::OnDestroy() {
    // Gives back the hold of a pause that is still running, since this object will no longer get a
    // ResumeGame call.
    if (paused) Time::Release(kHold);
    ClearSlot(instance, *this);
}

// True while the game or password panel is on screen and neither result panel is: game and win
// shown together give false. Without a KrimbleManager there is nothing to pause.
bool PauseMenu::Offered() {
    const KrimbleManager* km = KrimbleManager::instance;
    if (!km) return false;
    const PANELS& p = km->panels;
    return (Shown(p.game) || Shown(p.password)) && !Shown(p.win) && !Shown(p.fail);
}

void PauseMenu::Update() {
    const InputModule& input = Engine::Current().Module<InputModule>();
    // Follows the focus alone, not `paused`: when focus returns the audio hold is lifted even
    // though the pause panel stays up.
    AudioModule::Get().SetAppHeld(!input.focused());
    if (input.FocusLostThisFrame() && !paused && Offered()) PauseGame();
    caseflow_detail::SetActive(pauseButton, !paused && Offered());
}

void PauseMenu::PauseGame() {
    if (paused || !Offered()) return;
    paused = true;
    Time::Hold(kHold);
    caseflow_detail::SetActive(pauseButton, false);
    caseflow_detail::SetActive(panel, true);
}

void PauseMenu::ResumeGame() {
    if (!paused) return;
    paused = false;
    Time::Release(kHold);
    caseflow_detail::SetActive(panel, false);
    caseflow_detail::SetActive(pauseButton, Offered());
}

}  // namespace krimble
