// The body step: once per physics step of a running case, the restraints strain with the
// restraint meter, the upper body sways, the face follows the reaction and the spine and head
// joints ease towards their targets.

#include "caseflow/krimble_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/configurable_joint.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture_2d.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/rotation_easing.h"
#include "suspect/touch_manager.h"

#include "joint_reach.h"

namespace krimble {
namespace {

constexpr float kLaughSwayRate = 700.f;
constexpr float kFlinchSwayAmplitude = 6.f;
constexpr float kFlinchSwayRate = 100.f;
constexpr float kIceCreamSwayAmplitude = 3.f;
constexpr float kIceCreamSwayRate = 50.f;
constexpr float kJointEaseRate = 5.f;

void SetWorldX(Transform* t, float x) {
    if (!t) return;
    Vector3 p = t->position();
    p.x = x;
    t->SetPosition(p);
}

void SetWorldY(Transform* t, float y) {
    if (!t) return;
    Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
}

}  // namespace

void RagdollManager::PutFace(Texture2D* face) {
    if (!myMesh) return;
    const std::vector<Material*>& materials = myMesh->materials();
    if (myMaterialIndex < 0 || myMaterialIndex >= static_cast<int>(materials.size())) return;
    if (Material* m = materials[static_cast<std::size_t>(myMaterialIndex)]) m->mainTexture = face;
}

void RagdollManager::Sway(float amplitude, float rate, bool& towardsPositive, float dt) {
    if (towardsPositive) {
        if (bodyZRot >= amplitude) towardsPositive = false;
        else bodyZRot += rate * dt;
    } else {
        if (bodyZRot <= -amplitude) towardsPositive = true;
        else bodyZRot -= rate * dt;
    }
}

void RagdollManager::FixedUpdate() {
    const KrimbleManager* km = KrimbleManager::instance;
    const float dt = Time::deltaTime();
    RestWhenIdle(dt);
    if (!km || !km->isGameStarted || !ontorture) return;

    // The limbs strain outwards, and the feet lift, as the restraint meter rises.
    const float strain = kilitValue * restraintReach;
    SetWorldX(kilitSolEl, kilitSolElposX + strain);
    SetWorldX(kilitSagEl, kilitSagElposX - strain);
    SetWorldY(kilitSagAyak, kilitSagAyakposY + strain);
    SetWorldY(kilitSolAyak, kilitSolAyakposY + strain);

    // While a confession plays the face belongs to it.
    const bool faceFree = !km->touchOff;
    auto face = [&](Texture2D* t) {
        if (faceFree) PutFace(t);
    };
    const MEKANIK m = TouchManager::instance ? TouchManager::instance->mekanik : MEKANIK::GIDIKLAMA;
    if (m == MEKANIK::GIDIKLAMA) {
        if (isLaughs) {
            face(spriteIsLaughs);
            Sway(maxLaughsDistance, kLaughSwayRate, isLaughsOnce, dt);
        } else {
            if (GameManager::instance) GameManager::instance->OnLaughsEnd();
            face(spriteIsNormal);
            bodyZRot = 0.f;
        }
    } else {
        if (sulaniyor) Sway(kFlinchSwayAmplitude, kFlinchSwayRate, sulaniyorOnce, dt);
        else if (dondurmalaniyor) Sway(kIceCreamSwayAmplitude, kIceCreamSwayRate, sulaniyorOnce, dt);
        face(isBoyama || sulaniyor ? spriteIsAgliyor : dondurmalaniyor ? spriteIsDondurma : spriteIsNormal);
    }

    if (mSpinJ)
        mSpinJ->targetRotation = Nlerp(mSpinJ->targetRotation, WithinReach(mSpinJ, bodyXRot, bodyYRot, bodyZRot), kJointEaseRate * dt);
    // The head joint is given last step's smoothed rotation before this step's is computed.
    if (mHeadJ) mHeadJ->targetRotation = mHeadJRotation;
    mHeadJRotation = Nlerp(mHeadJRotation, WithinReach(mHeadJ, headXrot, headYrot, headZrot), kJointEaseRate * dt);
}

}  // namespace krimble
