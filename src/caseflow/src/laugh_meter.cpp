#include "caseflow/krimble_manager.h"

#include "effects/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/tween/scene_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
#include "progress/game_const.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

namespace krimble {
namespace {

// The marks are compared as the meter is stored: in single precision.
constexpr float kStage1 = 0.3f, kStage2 = 0.587f, kStage3 = 0.879f;
constexpr float kStage2OnRelease = 0.58f;
constexpr float kSpecialMission = 0.38f;
constexpr float kLaughPerSecond = 1.f / 20.f;
constexpr float kStrainPerSecond = 0.5f;
constexpr float kReliefPerSecond = 2.f;

void SetEmission(ParticleSystem* p, bool on) {
    if (p && p->emission.enabled != on) p->emission.enabled = on;
}

void SetEffectActive(ParticleSystem* p, bool on) {
    if (p && p->gameObject()->activeSelf() != on) p->gameObject()->SetActive(on);
}

// With no touch component in the scene the finger, a tickling tool, is in hand.
MEKANIK MechanicInHand() { return TouchManager::instance ? TouchManager::instance->mekanik : MEKANIK::GIDIKLAMA; }

bool TicklingToolInHand() { return MechanicInHand() == MEKANIK::GIDIKLAMA; }

}  // namespace

void KrimbleManager::OnTorture(Controller::CONTROL_MOD _mod) {
    if (_mod == Controller::CONTROL_MOD::NULL_) {
        SetEmission(plusEffect, false);
        SetEffectActive(gulmeParticleEfekt, false);
        isTorture = false;
        return;
    }
    if (!tutorial) SetEmission(plusEffect, true);
    // The water pistol squirts as it starts spraying, not in every step it sprays.
    if (!isTorture && MechanicInHand() == MEKANIK::SULAMA) Audio::Play("spray_squirt");
    isTorture = true;
    SetEffectActive(gulmeParticleEfekt, TicklingToolInHand());
}

void KrimbleManager::MeterStep(float dt) {
    if (fail) return;
    // Both copies show the values of the previous step.
    if (sliderImage) sliderImage->fillAmount = sliderDeger;
    if (RagdollManager::instance) RagdollManager::instance->kilitValue = tortureDeger;

    if (!isTorture) {
        if (tortureDeger > 0.f) tortureDeger -= kReliefPerSecond * dt;
        else tortureDeger = 0.f;
        if (tortureDeger < kHandcuffWarning) strainHeard_ = false;
        return;
    }

    // One outcome per case. A meter left above 1 by the last step's work frees the suspect in
    // this one, before the laugh meter may complete a stage: a stage would start a confession
    // (and the last one the puzzle) over the break-free. A full laugh meter frees no one.
    if (tortureDeger > 1.f && !LaughMeterComplete()) {
        fail = true;
        StartSequence(Fail());
        return;
    }

    // The suspect laughs for as long as the work goes on, one laugh after another, each as
    // far up the meter as the stages done; a stage's confession cuts the laugh short.
    if (!Audio::VoiceBusy())
        Audio::PlayVoice(game_sounds::Laugh(MechanicInHand(), GameConst::currentGidiklananKadin, sliderAsamaIndex));

    sliderDeger += dt * kLaughPerSecond;
    if (isOzelGorev) {
        if (sliderDeger > kSpecialMission) {
            fail = true;
            Log::Debug("222221111");
            CompleteStage(4, 1.f);
            onCompleteKrimble();
        }
    } else if (sliderAsamaIndex == 0 && sliderDeger > kStage1) {
        CompleteStage(2, 0.42f);
    } else if (sliderAsamaIndex == 1 && sliderDeger > kStage2) {
        CompleteStage(3, 0.712f);
    } else if (sliderAsamaIndex == 2 && sliderDeger > kStage3) {
        CompleteStage(4, 1.f);
        onCompleteKrimble();
    }

    // The restraint meter moves in the same step as a stage completes. Past 1 the break-free
    // waits for the next step with work (above), so a release just in time lets it fall again.
    if (tortureDeger <= 1.f) {
        tortureDeger += kStrainPerSecond * dt;
        const bool warning = tortureDeger >= kHandcuffWarning && tortureDeger < 1.f;
        ShakeHandcuffs(warning);
        // Heard once each time the meter climbs into the band, with the cuffs' first shake.
        if (warning && !strainHeard_ && !fail) {
            strainHeard_ = true;
            Audio::PlayVoice(game_sounds::Strain(GameConst::currentGidiklananKadin));
            Vibration::Pulse(30, "restraint strain");
        }
    }
}

bool KrimbleManager::LaughMeterComplete() const { return sliderAsamaIndex >= (isOzelGorev ? 1 : 3); }

void KrimbleManager::CompleteStage(int marker, float value) {
    Transform* bar = sliderImage ? sliderImage->transform()->parent() : nullptr;
    if (Transform* mark = bar && marker < bar->childCount() ? bar->GetChild(marker) : nullptr) {
        if (Image* image = mark->gameObject->GetComponent<Image>()) UITween::ImageFade(image, 1.f, 0.5f);
        Tween::Scale(mark, 2.f, 0.5f).SetEase(FlashEase);
    }
    sliderDeger = value;
    ++sliderAsamaIndex;
    StartSequence(AsamaTamamlandi());
}

void KrimbleManager::TortureExit() {
    SetEmission(plusEffect, false);
    if (isOzelGorev) {
        Log::Debug("1111111");
        if (sliderDeger > kStage2OnRelease) Log::Debug("222221111");
    } else if (!fail && sliderAsamaIndex == 1 && sliderDeger > kStage2OnRelease) {
        // The break-free ends the work too; a suspect who is free confesses nothing.
        CompleteStage(3, 0.712f);
    }
    ShakeHandcuffs(false);
    SetEffectActive(gulmeParticleEfekt, false);
    isTorture = false;
}

// SceneTween::Play leaves a playing tween alone, so this may run in every physics step.
void KrimbleManager::ShakeHandcuffs(bool shake) {
    if (!kelepceParent) return;
    for (Transform* cuff : kelepceParent->children())
        for (SceneTween* t : cuff->gameObject->GetComponents<SceneTween>()) {
            if (shake) t->Play();
            else t->Rewind();
        }
}

}  // namespace krimble
