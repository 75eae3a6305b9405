#pragma once
// The body-zone marker on each of the suspect's zone colliders.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"

namespace krimble {

/// Names the body zone its collider stands for; no behaviour of its own. The touch step reads
/// it from the object its ray hits.
class Controller : public Component {
    KRIMBLE_COMPONENT(Controller)
public:
    /// A body zone. `NULL_` is the "no zone" member; its scene name is "NULL" (the C++ name
    /// cannot be NULL, which is a macro).
    enum class CONTROL_MOD {
        KAFA_SAG_UST,
        KAFA_SOL_UST,
        KAFA_SAG_ALT,
        KAFA_SOL_ALT,
        GOVDE_SAG_UST,
        GOVDE_SOL_UST,
        NULL_,
    };

    CONTROL_MOD controlMod = CONTROL_MOD::KAFA_SAG_UST;

    void Describe(Reflect& r) override;
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::Controller::CONTROL_MOD, "KAFA_SAG_UST", "KAFA_SOL_UST", "KAFA_SAG_ALT", "KAFA_SOL_ALT",
             "GOVDE_SAG_UST", "GOVDE_SOL_UST", "NULL");
