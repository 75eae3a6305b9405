/*
 * Plays the endings of an interrogation as timed sequences that share the manager's scene
 * references. SifreTamam marks the code as complete and brings in the police, Oldu celebrates a
 * full meter, and Kacti shows the escape and the game-over view. Each changes the scene at once,
 * then waits before showing its result. References are tested for null where they are used, so a
 * scene without one of them skips just that effect.
 */
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"
#include "scene_tween_group.h"
#include "suspect/touch_manager.h"

namespace krimble {
namespace {

// Once sifreTamam is set the touch step returns before it reaches the code that puts the tool
// away, so a feather still in view has to be hidden here.
void HideFeatherController() {
    if (TouchManager::instance && TouchManager::instance->tuyController)
        TouchManager::instance->tuyController->gameObject->SetActive(false);
}

}  // namespace

Sequence GameManager::SifreTamam() {
    sifreTamam = true;
    if (RagdollManager::instance) RagdollManager::instance->Oldu();
    HideFeatherController();
    if (sifreText && sifreText->transform()->parent())
        Tween::Scale(sifreText->transform()->parent(), 1.5f, 0.3f).SetEase(Ease::FLASH);
    co_await Wait(1.f);
    co_await Wait(0.7f);
    if (police) police->gameObject()->SetActive(true);
}

// Does not set sifreTamam itself; OnLaughs sets it before starting this sequence. The completion
// panel appears after 0.2 + 2 = 2.2 seconds of waiting.
Sequence GameManager::Oldu() {
    RewindChildTweens(kelepceParent);
    HideFeatherController();
    if (sliderText) sliderText->text = "100/100";
    if (sliderYorulma) Tween::Scale(sliderYorulma->transform(), 1.4f, 0.3f).SetEase(Ease::FLASH);
    if (gamePanel) gamePanel->SetActive(false);
    co_await Wait(0.2f);
    if (confetti) confetti->Play();
    co_await Wait(2.f);
    if (sliderText && sliderText->transform()->parent()) sliderText->transform()->parent()->gameObject->SetActive(true);
    if (PanelComplete) PanelComplete->SetActive(true);
}

Sequence GameManager::Kacti() {
    if (gamePanel) gamePanel->SetActive(false);
    HideFeatherController();
    if (kelepceParent) kelepceParent->gameObject->SetActive(false);
    if (kelepceParcalar) kelepceParcalar->gameObject->SetActive(true);
    // Bodies that were kinematic are handed to the physics simulation, so they can fall or be
    // pushed; children without a Rigidbody are passed over.
    if (ipParent)
        for (int i = 0; i < ipParent->childCount(); ++i)
            if (auto* body = ipParent->GetChild(i)->gameObject->GetComponent<Rigidbody>()) body->SetKinematic(false);
    co_await Wait(1.f);
    if (PanelGameOver) PanelGameOver->SetActive(true);
    if (Camera* cam = Camera::main(); cam && cameraFailPos) {
        Tween::Move(cam->transform(), cameraFailPos->position(), 0.5f);
        Tween::Rotate(cam->transform(), cameraFailPos->eulerAngles(), 0.5f);
    }
}

}  // namespace krimble
