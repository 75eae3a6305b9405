// The suspect breaks free: the locks give way, the face turns to flight, the simulated body is
// frozen for the rig's own animation, and the case is lost.

#include "caseflow/krimble_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/tween/scene_tween.h"
#include "platform/tween/tween.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {

Sequence RagdollManager::OnFail() {
    if (GameManager* desk = GameManager::instance)
        for (SceneTween* lock : desk->kilitlerAnim)
            if (lock) Tween::Scale(lock->transform(), Vector3(0), 0.5f);
    co_await Wait(1.f);
    PutFace(spriteIsRun);
    for (Rigidbody* part : allJoints)
        if (part) part->isKinematic = true;
    if (animator) animator->SetEnabled(true);
    if (KrimbleManager* km = KrimbleManager::instance) StartSequence((km->FAIL)());
}

}  // namespace krimble
