#pragma once
// The number of the case in play ("Case 7") on the Text of its object: the player's level counted
// from 1, refreshed each time the object is shown.

#include "platform/core/component.h"

#include <string>

namespace krimble {

class LevelLabel : public Component {
    KRIMBLE_COMPONENT(LevelLabel)
public:
    /// Written before the number.
    std::string prefix = "Case ";

    void Describe(Reflect& r) override;
    void OnEnable() override;
    /// The label's text for the stored level.
    static std::string TextFor(const std::string& prefix);
};

}  // namespace krimble
