#pragma once
// Base of the widgets that draw (Image, Text): a colour, and whether the widget takes pointer
// hits. A Graphic adds a RectTransform to its object when it has none.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Hit by the pointer (and so blocking what lies under it), whatever its colour or alpha.
    bool raycastTarget = true;

    void Describe(Reflect& r) override;
    void Awake() override;
    RectTransform* rectTransform() const;
};

}  // namespace krimble
