#pragma once
// The coin burst object; its children are the coin sprites (each with MoveGold).

#include "platform/core/component.h"

namespace krimble {

class GoldEffect : public Component {
    KRIMBLE_COMPONENT(GoldEffect)
public:
    void Describe(Reflect& r) override;

    /// Activates every child coin when an object tagged "MoneyUI" exists; else nothing. The case
    /// controller's coin refresh deactivates and reactivates the burst to restart it.
    void OnEnable() override;
};

}  // namespace krimble
