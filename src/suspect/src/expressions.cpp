// Scripted faces and head jerks that the story's moments call for.

#include "platform/physics/configurable_joint.h"
#include "platform/tween/tween.h"
#include "suspect/ragdoll_manager.h"

#include "joint_reach.h"

namespace krimble {
namespace {

constexpr float kJerkSeconds = 0.3f;

}  // namespace

void RagdollManager::SetTexture(const std::string& key) {
    if (key == "korkut") {
        OhNoEffect(1);
        PutFace(spriteIsKorktu);
    } else if (key == "normal") {
        PutFace(spriteIsNormal);
    } else if (key == "agla") {
        OhNoEffect(2);
        PutFace(spriteIsAgliyor);
    } else if (key == "end") {
        OhNoEffect(1);
        PutFace(spriteIsAgliyor);
    } else if (key == "yukari") {
        PutFace(spriteYukariBakan);
    }
}

void RagdollManager::HeadJerk(float target, bool pitch, std::function<void()> then) {
    // The tween is bound to this component, so a chain never outlives the suspect.
    Tweener t = Tween::Float([this] { return ohnoEffectTemp; }, [this](float v) { ohnoEffectTemp = v; }, target,
                             kJerkSeconds, this);
    t.OnUpdate([this, pitch] {
        if (mHeadJ) mHeadJ->targetRotation = pitch ? WithinReach(mHeadJ, ohnoEffectTemp, 0, 0) : WithinReach(mHeadJ, 0, ohnoEffectTemp, 0);
    });
    if (then) t.OnComplete(std::move(then));
}

// 1 shakes the head (45, then -15, then 0 about the vertical axis); 2 snaps it forward by 35
// and brings it back level, then holds level for one more jerk's time. Each jerk stops where the
// neck's joint reaches.
void RagdollManager::OhNoEffect(int i) {
    switch (i) {
        case 1: HeadJerk(45.f, false, [this] { OhNoEffect(-1); }); break;
        case -1: HeadJerk(-15.f, false, [this] { OhNoEffect(0); }); break;
        case 0: HeadJerk(0.f, false, nullptr); break;
        case 2:
            ohnoEffectTemp = -35.f;
            HeadJerk(0.f, true, [this] {
                ohnoEffectTemp = -ohnoEffectTemp;
                HeadJerk(0.f, true, nullptr);
            });
            break;
        default: break;
    }
}

void RagdollManager::Oldu() { PutFace(spriteIsNormal); }

}  // namespace krimble
