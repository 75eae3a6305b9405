#pragma once
// A decoration spinner about the world Y axis at a set rate.

#include "platform/core/component.h"

namespace krimble {

class SimpleRotator : public Component {
    KRIMBLE_COMPONENT(SimpleRotator)
public:
    /// Degrees per second.
    float speed = 10.f;

    void Describe(Reflect& r) override;

    /// Rotates by speed x elapsed seconds about the world Y axis.
    void Update() override;
};

}  // namespace krimble
