#pragma once
// Marks the right picture among a question's answer pictures, and hands a tap on the picture to
// the puzzle stage.

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace krimble {

/// Sits on an answer picture (an Image on layer 10). A click on the picture, a press and release
/// over it, is the player's answer: it goes to Eastage::SelectModButtonController.
class ButtonValue : public Component, public IPointerClickHandler {
    KRIMBLE_COMPONENT(ButtonValue)
public:
    /// This picture is the right answer; set by the puzzle stage from the record's answerIndex.
    bool Isvalue = false;

    void Describe(Reflect& r) override;

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace krimble
