#pragma once
// A decoration spinner about the world Y axis, 150 degrees per second.

#include "platform/core/component.h"

namespace krimble {

class Rotate : public Component {
    KRIMBLE_COMPONENT(Rotate)
public:
    /// The spin runs only when both IsOnce and Money are set.
    bool IsOnce = false;
    bool Money = false;
    /// Has no effect.
    bool Gold = false;

    void Describe(Reflect& r) override;

    /// Adds 150 x elapsed seconds to the world Euler Y, keeping X and Z, when IsOnce and Money.
    void Update() override;
};

}  // namespace krimble
