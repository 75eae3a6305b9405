// The rig at rest outside a case. Nothing works the suspect before the case starts, yet a rig
// held between its joints' springs and limits and the cuffs never quite comes to rest on its own
// (a limb shivers, or twists in place), so Bullet would simulate every body of it in every physics
// step of the menu, the customer's walk and the shop. Once the spine and head joints have been
// left alone for a moment the rig is put to sleep; a new target on either joint (a head jerk at
// the front desk, the case's body step) wakes the bodies it turns, and with them the rig.

#include "caseflow/krimble_manager.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigidbody.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {
namespace {

constexpr float kIdleSleepSeconds = 2.f;

}  // namespace

void RagdollManager::RestWhenIdle(float dt) {
    const KrimbleManager* km = KrimbleManager::instance;
    const Quaternion spin = mSpinJ ? mSpinJ->targetRotation : kIdentity;
    const Quaternion head = mHeadJ ? mHeadJ->targetRotation : kIdentity;
    const bool driven = !km || km->isGameStarted || spin != restSpin_ || head != restHead_;
    restSpin_ = spin;
    restHead_ = head;
    if (driven) {
        idleSeconds_ = 0.f;
        return;
    }
    idleSeconds_ += dt;
    if (idleSeconds_ < kIdleSleepSeconds) return;
    for (Rigidbody* part : allJoints)
        if (part && !part->isKinematic && part->gameObject()->activeInHierarchy() && !part->IsSleeping()) part->Sleep();
}

}  // namespace krimble
