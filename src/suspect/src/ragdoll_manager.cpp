/*
 * Exposes the suspect body's fields and methods to the reflection layer and checks that the
 * scene's lists fit together. The rig lists are parallel: SetMyRagdoll uses one index to pick the
 * rig, its mesh and its spine and head joints. The contract check therefore compares list lengths,
 * then the face material slots, then the face textures. It reports problems and changes nothing.
 */
#include "suspect/ragdoll_manager.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/skinned_mesh_renderer.h"

#include <string>
#include <utility>

namespace krimble {

void RagdollManager::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    r.Field("myRagdollObjects", myRagdollObjects);
    r.Field("playerMOD", playerMOD);
    r.Field("myMeshArray", myMeshArray);
    r.Field("mSpinJArray", mSpinJArray);
    r.Field("mHeadJArray", mHeadJArray);
    // The mesh and the two joints below belong to the rig in use; SetMyRagdoll overwrites them
    // from the arrays, and leaves null where an array is too short.
    r.Field("myMesh", myMesh);
    // SetMyRagdoll(1) replaces this value with 3, so the authored number matters for the first
    // rig.
    r.Field("myMaterialIndex", myMaterialIndex);
    r.Field("mSpinJ", mSpinJ);
    r.Field("mHeadJ", mHeadJ);
    r.Field("headXrot", headXrot);
    r.Field("headYrot", headYrot);
    r.Field("headZrot", headZrot);
    r.Field("mHeadJRotation", mHeadJRotation);
    r.Field("bodyXRot", bodyXRot);
    r.Field("bodyYRot", bodyYRot);
    r.Field("bodyZRot", bodyZRot);
    r.Field("maxLaughsDistance", maxLaughsDistance);
    r.Field("isLaughs", isLaughs);
    r.Field("sulaniyor", sulaniyor);
    r.Field("isBoyama", isBoyama);
    r.Field("dondurmalaniyor", dondurmalaniyor);
    r.Field("isLaughsOnce", isLaughsOnce);
    r.Field("sulaniyorOnce", sulaniyorOnce);
    r.Field("ontorture", ontorture);
    r.Field("kilitValue", kilitValue);
    r.Field("kilitSolEl", kilitSolEl);
    r.Field("kilitSagEl", kilitSagEl);
    r.Field("kilitSagAyak", kilitSagAyak);
    r.Field("kilitSolAyak", kilitSolAyak);
    r.Field("restraintReach", restraintReach);
    // Start overwrites these four with the restraints' world positions: x for the two named El, y
    // for the two named Ayak. Values authored here last only until then for restraints that are
    // assigned.
    r.Field("kilitSolElposX", kilitSolElposX);
    r.Field("kilitSagElposX", kilitSagElposX);
    r.Field("kilitSagAyakposY", kilitSagAyakposY);
    r.Field("kilitSolAyakposY", kilitSolAyakposY);
    r.Field("spriteIsNormal", spriteIsNormal);
    r.Field("spriteIsLaughs", spriteIsLaughs);
    r.Field("spriteIsAgliyor", spriteIsAgliyor);
    r.Field("spriteIsDondurma", spriteIsDondurma);
    r.Field("spriteIsKorktu", spriteIsKorktu);
    r.Field("spriteYukariBakan", spriteYukariBakan);
    r.Field("spriteIsRun", spriteIsRun);
    r.Field("ohnoEffectTemp", ohnoEffectTemp);
    r.Field("animator", animator);
    // Holds rigid bodies, despite the name; RestWhenIdle puts the active, non-kinematic ones to
    // sleep once the rig has been left alone.
    r.Field("allJoints", allJoints);

    r.Method("SetMyRagdoll", &RagdollManager::SetMyRagdoll);
    r.Method("OnTouch", &RagdollManager::OnTouch);
    r.Method("OnTouchUp", &RagdollManager::OnTouchUp);
    r.Method("OnKrimbleFail", &RagdollManager::OnKrimbleFail);
    r.Method("SetTexture", &RagdollManager::SetTexture);
    r.Method("OhNoEffect", &RagdollManager::OhNoEffect);
    r.Method("OnFail", &RagdollManager::OnFail);
    r.Method("Oldu", &RagdollManager::Oldu);
}

void RagdollManager::CheckContract(ContractReport& report) const {
    const std::size_t rigs = myRagdollObjects.size();
    if (rigs == 0) report.Problem(*this, "myRagdollObjects", "needs at least one suspect rig");
    const std::pair<const char*, std::size_t> perRig[] = {
        {"myMeshArray", myMeshArray.size()}, {"mSpinJArray", mSpinJArray.size()}, {"mHeadJArray", mHeadJArray.size()}};
    // Longer lists pass, since the surplus is never picked. Two rigs with one mesh report "has 1
    // entries for 2 rigs", because choosing rig 1 would leave myMesh null.
    for (const auto& [field, n] : perRig)
        if (n < rigs)
            report.Problem(*this, field, "has " + std::to_string(n) + " entries for " + std::to_string(rigs) + " rigs");
    // SetMyRagdoll(1) puts the face on material 3 of the second rig's mesh.
    if (myMeshArray.size() > 1 && myMeshArray[1] && myMeshArray[1]->sharedMaterials.size() < 4)
        report.Problem(*this, "myMeshArray", "the second rig's mesh needs its face on material 3");
    // The emptiness and null tests come first because the material count is read through entry 0.
    // With two materials the index may be 0 or 1; 2 is reported.
    if (!myMeshArray.empty() && myMeshArray[0] &&
        (myMaterialIndex < 0 || myMaterialIndex >= static_cast<int>(myMeshArray[0]->sharedMaterials.size())))
        report.Problem(*this, "myMaterialIndex", "is not a material of the first rig's mesh");
    const std::pair<const char*, Texture2D*> faces[] = {
        {"spriteIsNormal", spriteIsNormal},   {"spriteIsLaughs", spriteIsLaughs}, {"spriteIsAgliyor", spriteIsAgliyor},
        {"spriteIsDondurma", spriteIsDondurma}, {"spriteIsKorktu", spriteIsKorktu}, {"spriteYukariBakan", spriteYukariBakan},
        {"spriteIsRun", spriteIsRun}};
    // Every face is checked, so one pass can report several missing textures, each under its own
    // field name.
    for (const auto& [field, face] : faces)
        if (!face) report.Problem(*this, field, "needs a face texture");
}

}  // namespace krimble
