#pragma once
// A component scenes may carry on particle effects; it has no behaviour.

#include "platform/core/component.h"

namespace krimble {

class PEDestoryTimed : public Component {
    KRIMBLE_COMPONENT(PEDestoryTimed)
public:
};

}  // namespace krimble
