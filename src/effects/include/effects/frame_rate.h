#pragma once
// Sets the application's target frame rate.

#include "platform/core/component.h"

namespace krimble {

class FrameRate : public Component {
    KRIMBLE_COMPONENT(FrameRate)
public:
    void Describe(Reflect& r) override;

    /// Target frame rate to 60.
    void Start() override;
};

}  // namespace krimble
