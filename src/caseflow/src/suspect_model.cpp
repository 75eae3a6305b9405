/*
 * Puts a suspect model on show in one of two ways. GetPlayer draws a new index, makes that entry
 * of `players` the current player and points the ragdoll manager at its mesh. SetPlayer works from
 * the index already stored in GameConst and picks a child of one model group, leaving the current
 * player and the ragdoll manager alone.
 */
#include "caseflow/krimble_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "progress/game_const.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {
namespace {

// Gives null for a missing parent or a missing child, which HideModels and SetPlayer both accept.
// Only the upper bound is tested, so `i` must not be negative.
Transform* Group(Transform* parent, int i) {
    return parent && i < parent->childCount() ? parent->GetChild(i) : nullptr;
}

void HideModels(Transform* group) {
    if (!group) return;
    for (Transform* model : group->children()) model->gameObject->SetActive(false);
}

}  // namespace

void KrimbleManager::GetPlayer() {
    Transform* men = Group(KrimblePlayerParent, 0);
    // Both draws index the same `players` list: a female suspect is drawn from 10 up, a male one
    // from 0 up to the size of the men's group.
    const int drawn = GameConst::currentGidiklananKadin ? Random::Range(10, 20)
                                                        : Random::Range(0, men ? men->childCount() : 0);
    GameConst::krimbleCharIndex = drawn;
    const int index = GameConst::krimbleCharIndex;
    // The load-time contract keeps a sound scene inside `players`; a scene that skipped it
    // keeps the model of the last case rather than reading past the list.
    if (index < 0 || index >= static_cast<int>(players.size()) || !players[index].mainObject) {
        Log::Error("KrimbleManager: no suspect model at players[{}] ({} entries)", index, players.size());
        return;
    }
    currentPlayer = players[index];
    if (RagdollManager* body = RagdollManager::instance) {
        body->myMesh = currentPlayer.mainObject->GetComponentInChildren<SkinnedMeshRenderer>(true);
        body->myMaterialIndex = currentPlayer.faceMatIndex;
    }
    // Both groups are hidden because the previous suspect may belong to the other one. The chosen
    // model is switched on last, since it may be among those just hidden.
    HideModels(men);
    HideModels(Group(KrimblePlayerParent, 1));
    currentPlayer.mainObject->SetActive(true);
}

void KrimbleManager::SetPlayer() {
    Transform* group = Group(KrimblePlayerParent, GameConst::currentGidiklananKadin ? 1 : 0);
    if (!group) return;
    // An index past the end of the group falls back to the first model, and the change is stored:
    // 12 in a group of ten becomes 0.
    if (GameConst::krimbleCharIndex >= group->childCount()) GameConst::krimbleCharIndex = 0;
    const int index = GameConst::krimbleCharIndex;
    HideModels(group);
    // Still needed after the reset: in an empty group 0 is out of range too, and then nothing is
    // shown.
    if (index >= 0 && index < group->childCount()) group->GetChild(index)->gameObject->SetActive(true);
}

}  // namespace krimble
