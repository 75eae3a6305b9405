/*
 * Plays out a lost interrogation as one timed sequence. The tool is let go first, then voice,
 * vibration and the onFailKrimble subscribers follow; the whole cuffs give way to their broken
 * pieces, and body and ropes are let loose. A second later the fail panel opens and the camera
 * moves to cameraFailPos.
 */
#include "caseflow/krimble_manager.h"

#include "effects/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "progress/game_const.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {

Sequence KrimbleManager::Fail() {
    TortureExit();
    Audio::PlayVoice(game_sounds::BreakFree(GameConst::currentGidiklananKadin));
    Vibration::Pulse(400, "break free");
    onFailKrimble();
    if (panels.game) panels.game->SetActive(false);
    if (kelepceParent) kelepceParent->gameObject->SetActive(false);
    if (kelepceParcalar) kelepceParcalar->gameObject->SetActive(true);
    if (RagdollManager* body = RagdollManager::instance) StartSequence(body->OnFail());
    // Ropes without a Rigidbody are passed over and stay as they are.
    if (ipParent)
        for (Transform* rope : ipParent->children())
            if (auto* rb = rope->gameObject->GetComponent<Rigidbody>()) rb->SetKinematic(false);
    co_await Wait(1.f);

    if (panels.fail) panels.fail->SetActive(true);
    Audio::Play("fail_sting");
    if (mainMenuCamera && cameraFailPos) {
        Tween::Move(mainMenuCamera->transform(), cameraFailPos->position(), 0.5f);
        Tween::Rotate(mainMenuCamera->transform(), cameraFailPos->eulerAngles(), 0.5f);
    }
}

}  // namespace krimble
