#pragma once
// Marks the right picture among a question's answer pictures.

#include "platform/core/component.h"

namespace krimble {

class ButtonValue : public Component {
    KRIMBLE_COMPONENT(ButtonValue)
public:
    /// This picture is the right answer; set by the puzzle stage from the record's answerIndex.
    bool Isvalue = false;

    void Describe(Reflect& r) override;
};

}  // namespace krimble
