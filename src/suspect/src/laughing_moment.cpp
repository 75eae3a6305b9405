/*
 * Advances one step of laughing: it fills the reveal timer and the laugh meter, moves the cuffs,
 * and starts the ending for a full slider or an escape.
 */
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"
#include "scene_tween_group.h"

namespace krimble {

void GameManager::OnLaughs() {
    const float dt = Time::deltaTime();
    sifreTimer += dt;
    if (sliderText) sliderText->text = "/100";
    // The flag is set before the sequence starts, so later calls cannot start it again.
    if (sliderYorulma && sliderYorulma->fill() > 0.99f && !sifreTamam) {
        sifreTamam = true;
        if (RagdollManager::instance) RagdollManager::instance->Oldu();
        StartSequence(Oldu());
    }
    laughsEndONCE = false;
    if (gidiklamaDegeri > 0.7f) {
        if (!kacti) {
            kacti = true;
            StartSequence(Kacti());
        }
        return;
    }
    gidiklamaDegeri += 0.25f * dt;
    laughsONCE = true;
    // With dt 0.02 a step adds 0.005: 0.690 becomes 0.695 and the cuffs play, while 0.699 becomes
    // 0.704, which rewinds them, and the next call starts Kacti.
    if (gidiklamaDegeri >= 0.2f && gidiklamaDegeri < 0.7f) PlayChildTweens(kelepceParent);
    else RewindChildTweens(kelepceParent);
}

void GameManager::OnLaughsONCE() {
    if (!laughsONCE) laughsONCE = true;
}

}  // namespace krimble
