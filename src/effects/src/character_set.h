#pragma once
// A component scenes may carry; nothing in the game reads it.

#include "platform/core/component.h"

namespace krimble {

class CharacterSet : public Component {
    KRIMBLE_COMPONENT(CharacterSet)
public:
    int a = 0;

    void Describe(Reflect& r) override;
};

}  // namespace krimble
