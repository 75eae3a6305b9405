#pragma once
// One coin of a burst: springs from the burst centre to its resting place, then flies to the
// coin counter (tagged "MoneyUI") and deactivates itself.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class MoveGold : public Component {
    KRIMBLE_COMPONENT(MoveGold)
public:
    /// The coin's resting place, local to its parent; zero until first recorded.
    Vector3 startPos{0.f, 0.f, 0.f};

    void Describe(Reflect& r) override;

    /// Records the coin's local position as `startPos` unless an activation already did.
    void Start() override;
    /// Back to `startPos` (unless zero: then records the scene's placement), 0.5 s out from the parent's position, records the
    /// resting place, then after 0.5 s a 0.1–0.7 s flight to "MoneyUI"; deactivates at the end.
    void OnEnable() override;
};

}  // namespace krimble
