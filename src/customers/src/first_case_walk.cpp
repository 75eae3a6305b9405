// The scripted walk of the player's very first case: in from the door to the desk, and out.

#include "customers/customer_manager.h"

#include "caseflow/krimble_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/animator.h"
#include "platform/tween/tween.h"

namespace krimble {
namespace {

// Null when there is no customer or it has no Animator; the walks below then move the customer
// without animation.
Animator* WalkAnimator(GameObject* customer) { return customer ? customer->GetComponent<Animator>() : nullptr; }

}  // namespace

// Takes the place of the normal walk to the seat when GetCustomer finds firstGame at 0. The
// customer is put at the start point, moves to the end point in 1 s and, once there, stops walking
// and turns for 0.5 s.
void CustomerManager::FirstMusteriGetir() {
    KrimbleManager* km = KrimbleManager::instance;
    // Tested before anything moves, so a missing point leaves camera and customer where they were.
    if (!km || !customerObject || !km->firstGameStartPos || !km->firstGameEndPos) {
        Log::Error("CustomerManager: the first walk-in needs the case controller's door and desk points");
        return;
    }
    // The shift is relative, and FirstMusteriGonder applies the opposite one: -4 here and +4 there
    // cancel out. Changing one distance means changing the other.
    if (km->mainMenuCamera) Tween::MoveZ(km->mainMenuCamera->transform(), -4.f, 1.f).SetRelative();

    Animator* animator = WalkAnimator(customerObject);
    if (animator) animator->SetBool("walk", true);
    Transform* customer = customerObject->transform();
    // Position and rotation are set before the tween is created, so that the walk begins at the
    // start point and not where the customer stood in the scene.
    customer->SetPosition(km->firstGameStartPos->position());
    customer->SetRotation(km->firstGameStartPos->rotation());
    // The kept callback is not run: the first-case panel shows the problem itself.
    Tween::Move(customer, km->firstGameEndPos->position(), 1.f).SetEase(Ease::LINEAR).OnComplete([customer, animator] {
        if (animator) animator->SetBool("walk", false);
        Tween::Rotate(customer, Vector3(0.f, -150.f, 0.f), 0.5f);
    });
}

// Sends the customer from its present position back to the point where the walk-in began, in 3 s
// instead of 1 s. The end point is not used, so it is not required here.
void CustomerManager::FirstMusteriGonder() {
    KrimbleManager* km = KrimbleManager::instance;
    if (!km || !customerObject || !km->firstGameStartPos) {
        Log::Error("CustomerManager: the first walk-out needs the case controller's door point");
        return;
    }
    if (km->mainMenuCamera) Tween::MoveZ(km->mainMenuCamera->transform(), 4.f, 1.f).SetRelative();

    Animator* animator = WalkAnimator(customerObject);
    if (animator) animator->SetBool("walk", true);
    Transform* customer = customerObject->transform();
    // This turn is immediate, unlike the tweened one at the end of the walk-in, so it is complete
    // before the move starts.
    customer->SetRotation(Euler(0.f, 86.f, 0.f));
    // The callback keeps a raw pointer to the Animator, which must still exist when the walk ends.
    Tween::Move(customer, km->firstGameStartPos->position(), 3.f).SetEase(Ease::LINEAR).OnComplete([animator] {
        if (animator) animator->SetBool("walk", false);
    });
}

}  // namespace krimble
