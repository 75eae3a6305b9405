// Which suspect rig is in the chair, and the rest pose of its restraints.

#include "caseflow/krimble_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/manager_slot.h"
#include "platform/core/transform.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {
namespace {

// Looks up a parallel list without trusting its length: index 1 in a list of one gives null, as
// does a negative index, which is ruled out before the cast to an unsigned type.
template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

// The special mission's rig carries its face on its fourth material.
constexpr int kSecondRigFaceMaterial = 3;

}  // namespace

// Choosing rig 0 here gives the mesh and joint pointers a value before Start, and leaves at most
// one listed rig active.
void RagdollManager::Awake() {
    PublishSlot(instance, *this);
    SetMyRagdoll(0);
}

void RagdollManager::OnDestroy() { ClearSlot(instance, *this); }

void RagdollManager::Start() {
    if (KrimbleManager::instance) KrimbleManager::instance->onFailKrimble += [this] { OnKrimbleFail(); };
    // World coordinates are recorded, so the restraints must still be in their rest pose when this
    // runs.
    if (kilitSolEl) kilitSolElposX = kilitSolEl->position().x;
    if (kilitSagEl) kilitSagElposX = kilitSagEl->position().x;
    if (kilitSagAyak) kilitSagAyakposY = kilitSagAyak->position().y;
    if (kilitSolAyak) kilitSolAyakposY = kilitSolAyak->position().y;
}

void RagdollManager::SetMyRagdoll(int i) {
    // A bad index returns before anything is written, so the previous rig stays chosen and active.
    if (i < 0 || i >= static_cast<int>(myRagdollObjects.size())) {
        Log::Error("RagdollManager: no suspect rig {} (the scene has {})", i, myRagdollObjects.size());
        return;
    }
    playerMOD = i;
    myMesh = At(myMeshArray, i);
    mSpinJ = At(mSpinJArray, i);
    mHeadJ = At(mHeadJArray, i);
    for (int j = 0; j < static_cast<int>(myRagdollObjects.size()); ++j)
        if (GameObject* rig = myRagdollObjects[static_cast<std::size_t>(j)]) rig->SetActive(j == i);
    if (i == 1) myMaterialIndex = kSecondRigFaceMaterial;
}

void RagdollManager::OnKrimbleFail() {}

}  // namespace krimble
