#pragma once
// The customer of each case: picks the case from the rotation, fixes the fee, writes the hints
// and the problem into the current-case fields, shows a customer model and walks it to the seat.

#include "platform/core/component.h"

#include <functional>

namespace krimble {

class GameObject;
class Transform;

/// One per scene; published in `instance` when created. At most one customer arrives per scene
/// load.
///
/// Scene contract: `customerObject` carries an Animator with the bool "walk" and the trigger
/// "stand"; its child 0 groups the male models and child 1 the female ones, ten or more each.
class CustomerManager : public Component {
    KRIMBLE_COMPONENT(CustomerManager)
public:
    static inline CustomerManager* instance = nullptr;

    /// Where the walk-in ends, in front of the seat.
    Transform* musteriSonPos = nullptr;
    /// The seat point; its local height follows the chair on show (SetCustomerSandalye).
    Transform* musteriOturPos = nullptr;
    GameObject* customerObject = nullptr;
    bool _isStarted = false;
    /// Run once the customer is seated; empty for none.
    std::function<void()> onComplete;

    void Describe(Reflect& r) override;

    /// Publishes `instance`.
    void Awake() override;
    /// Empties `instance` when it is this one, so that nothing reaches a destroyed customer
    /// between a reload's teardown and the next Awake.
    void OnDestroy() override;
    /// Re-seats a customer who was hidden and shown again ("555" at debug level); nothing before
    /// a customer was brought in.
    void OnEnable() override;
    /// Test aid: the space key brings a customer in without a callback.
    void Update() override;

    /// Brings in this load's customer and runs `onComplete` once seated (1.9 s walk-in), or the
    /// scripted first-case walk-in. Does nothing after the first call of a load. Called by the
    /// case controller and the special-mission offer.
    void GetCustomer(std::function<void()> onComplete);
    /// Chooses the case, fee, hints, problem text and customer model, then has the case
    /// controller pick the suspect. Does not advance davaIndex.
    void SetCostumer();
    /// Prepares a special-mission case (SetCostumer). Called by the case controller.
    void GetOzelMusteri();
    /// The scripted walk-in of the player's very first case; does not run the kept callback.
    void FirstMusteriGetir();
    /// The scripted walk-out of the very first case; bound by the scene.
    void FirstMusteriGonder();
};

}  // namespace krimble
