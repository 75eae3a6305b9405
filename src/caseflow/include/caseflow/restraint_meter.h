#pragma once
// The restraint meter as the player sees it on the game panel: how hard the suspect strains
// against the cuffs, so that holding on too long is seen coming before the break-free.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class Image;

/// Each physics step its fill shows the case's restraint meter (KrimbleManager.tortureDeger):
/// in the calm colour below the handcuffs' warning band, in the warning colour inside it, and
/// flashing between the warning and the danger colour from `flashFrom` on.
class RestraintMeter : public Component {
    KRIMBLE_COMPONENT(RestraintMeter)
public:
    /// A FILLED image; its fill amount and colour are set every physics step.
    Image* fill = nullptr;
    Color neutralColor{0.36f, 0.78f, 0.45f, 1.f};
    Color warningColor{0.98f, 0.66f, 0.15f, 1.f};
    Color dangerColor{0.92f, 0.2f, 0.18f, 1.f};
    /// From this meter value the fill flashes.
    float flashFrom = 0.8f;
    /// Flashes (warning to danger and back) per second.
    float flashRate = 4.f;

    void Describe(Reflect& r) override;
    void CheckContract(ContractReport& report) const override;
    void FixedUpdate() override;

private:
    /// Physics time spent flashing, for the flash's phase.
    float flashClock_ = 0.f;
};

}  // namespace krimble
