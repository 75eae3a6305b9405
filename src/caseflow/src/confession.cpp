#include "caseflow/krimble_manager.h"

#include "effects/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/tween/scene_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

#include <string>

namespace krimble {
namespace {

constexpr float kFiledHintScale = 0.7f;
// Between two filed hints (room for a bubble's tail), and above the first.
constexpr float kFiledHintSpacing = 36.f;

void SetFace(const char* key) {
    if (RagdollManager::instance) RagdollManager::instance->SetTexture(key);
}

}  // namespace

// Two confessions never overlap: the stage index advanced and the work ended before the
// first wait, and new presses stay off until the last step.
Sequence KrimbleManager::AsamaTamamlandi() {
    const int stage = sliderAsamaIndex;
    if (isOzelGorev) dialogImage = koyunDialog;
    if (asamaSuccessParticle) asamaSuccessParticle->Play();
    Audio::PlayVoice(game_sounds::Confession(GameConst::currentGidiklananKadin, stage));
    Vibration::Pulse(60, "confession");
    Log::Debug("{}", sliderAsamaIndex);
    if (TouchManager::instance) TouchManager::instance->onTouch = false;
    if (RagdollManager::instance) RagdollManager::instance->OnTouchUp();
    TortureExit();
    if (mainMenuCamera && cameraItirafPos) {
        Tween::Move(mainMenuCamera->transform(), cameraItirafPos->position(), 2.5f).SetEase(EaseItiraf);
        Tween::Rotate(mainMenuCamera->transform(), cameraItirafPos->eulerAngles(), 2.5f).SetEase(EaseItiraf);
    }
    touchOff = true;
    SetFace("yukari");
    if (!isOzelGorev && typingParticle) typingParticle->Play();
    co_await Wait(1.f);

    if (!isOzelGorev && typingParticle) typingParticle->Stop();
    GameObject* bubble = dialogImage ? dialogImage->gameObject : nullptr;
    if (bubble) {
        bubble->SetActive(true);
        Text* label = bubble->GetComponentInChildren<Text>(true);
        if (isOzelGorev) {
            if (label) label->text = "-";
        } else {
            if (Transform* dots = dialogImage->childCount() > 2 ? dialogImage->GetChild(2) : nullptr) {
                SceneTweens::Restart(dots->gameObject, "1");
                SceneTweens::Restart(dots->gameObject, "2");
            }
            if (label && stage >= 1 && stage <= static_cast<int>(GameConst::currentIpuclari.size()))
                label->text = GameConst::currentIpuclari[stage - 1];
        }
    }
    co_await Wait(0.5f);

    if (bubble && panels.game) {
        Transform* hint = Instantiate(bubble, panels.game->transform())->transform();
        ipucuTempList.push_back(hint);
        Tween::Scale(hint, 0.2f, 0.2f);
        if (ipucuParent) {
            Vector3 to = ipucuParent->position();
            to.y -= 50.f;
            Tween::Move(hint, to, 0.4f).OnComplete([this, hint] { IpucuSayacArttir(hint); });
        }
    }
    if (bubble) bubble->SetActive(false);
    SetFace("normal");
    co_await Wait(0.5f);

    isGameStarted = true;
    touchOff = false;
}

void KrimbleManager::IpucuSayacArttir(Transform* _dialogTemp) {
    if (!_dialogTemp) return;
    _dialogTemp->SetLocalScale(Vector3(kFiledHintScale));
    _dialogTemp->SetLocalRotation(kIdentity);
    if (tipsPanel && tipsPanel->childCount() > 0) FileHint(_dialogTemp, tipsPanel->GetChild(0));
    ++ipucuSayacIndex;
    Transform* badge = ipucuSayacParent && ipucuSayacParent->childCount() > 1 ? ipucuSayacParent->GetChild(1) : nullptr;
    if (!badge) return;
    Tween::Scale(badge, 1.5f, 0.2f).SetEase(FlashEase);
    Transform* back = badge->childCount() > 0 ? badge->GetChild(0) : nullptr;
    Transform* count = back && back->childCount() > 0 ? back->GetChild(0) : nullptr;
    if (Text* label = count ? count->gameObject->GetComponent<Text>() : nullptr)
        label->text = std::to_string(ipucuSayacIndex);
}

// Where the flight ended (by the hint counter) a filed hint would sit half off the screen, over
// the ones before it; in the list each one has its own row, top down, so the hints panel shows
// every hint filed so far. The row is kept in the hint's rectangle, which the list's layout takes
// when the panel opens (the flight's last move is not taken over).
void KrimbleManager::FileHint(Transform* hint, Transform* list) {
    const int row = list->childCount();
    hint->SetParent(list, false);
    RectTransform* rect = hint->gameObject->GetComponent<RectTransform>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = Vector2(0.5f, 1.f);
    const float pitch = rect->sizeDelta.y * kFiledHintScale + kFiledHintSpacing;
    rect->anchoredPosition = Vector2(0.f, -kFiledHintSpacing - (static_cast<float>(row) + 0.5f) * pitch);
    rect->PlaceFromRect();
}

void KrimbleManager::IpucuPanelAc() {
    if (tipsPanel) tipsPanel->gameObject->SetActive(!tipsPanel->gameObject->activeSelf());
}

}  // namespace krimble
