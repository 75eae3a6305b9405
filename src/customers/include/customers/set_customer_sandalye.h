#pragma once
// A chair model: while it is on show, the customer's seat point sits at this chair's height.

#include "platform/core/component.h"

namespace krimble {

class SetCustomerSandalye : public Component {
    KRIMBLE_COMPONENT(SetCustomerSandalye)
public:
    /// The local height the seat point takes while this chair is shown.
    float YPos = 0.f;

    void Describe(Reflect& r) override;

    /// Sets the local y of CustomerManager's seat point to `YPos`, keeping its local x and z.
    void OnEnable() override;
};

}  // namespace krimble
