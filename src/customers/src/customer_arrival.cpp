// A customer's arrival: the walk from the start position to the end of the walk-in, the turn,
// and the step onto the seat; re-seating when the customer is shown again.

#include "customers/customer_manager.h"

#include "office/unlock_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/manager_slot.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/tween/tween.h"
#include "progress/game_const.h"

#include <utility>

namespace krimble {

void CustomerManager::Awake() { PublishSlot(instance, *this); }

void CustomerManager::OnDestroy() {
    ClearSlot(instance, *this);
}

void CustomerManager::OnEnable() {
    if (!_isStarted) return;
    Log::Debug("555");
    if (Animator* a = customerObject ? customerObject->GetComponent<Animator>() : nullptr) a->SetTrigger("stand");
    if (customerObject && musteriOturPos) Tween::Move(customerObject->transform(), musteriOturPos->position(), 0.4f);
}

void CustomerManager::Update() {
    if (Input::GetKeyDown(KeyCode::SPACE)) GetCustomer({});
}

void CustomerManager::GetCustomer(std::function<void()> _onComplete) {
    if (_isStarted) return;
    _isStarted = true;
    onComplete = std::move(_onComplete);

    if (UnlockManager::_instance) UnlockManager::_instance->dialogActive = true;
    SetCostumer();

    if (!customerObject) {
        Log::Error("CustomerManager: no customerObject to walk in");
        return;
    }
    Animator* animator = customerObject->GetComponent<Animator>();
    if (animator) animator->SetBool("walk", true);

    if (GameConst::firstGame == 0) {
        FirstMusteriGetir();
        return;
    }

    Transform* customer = customerObject->transform();
    const Vector3 walkEnd = musteriSonPos ? musteriSonPos->position() : customer->position();
    // Each step reads its target when it begins, so a chair changed during the walk is honoured.
    Tween::Move(customer, walkEnd, 1.f).SetEase(Ease::LINEAR).OnComplete([this, customer, animator] {
        if (animator) animator->SetBool("walk", false);
        Tween::Rotate(customer, Vector3(0.f, -315.f, 0.f), 0.5f).OnComplete([this, customer, animator] {
            if (animator) animator->SetTrigger("stand");
            const Vector3 seat = musteriOturPos ? musteriOturPos->position() : customer->position();
            Tween::Move(customer, seat, 0.4f).OnComplete([this] {
                if (onComplete) onComplete();
            });
        });
    });
}

}  // namespace krimble
