#pragma once
// A solid outline around the letters of the Text on the same object, so that a title or a
// caption reads over any picture behind it: the text drawn in the outline's colour at eight
// offsets `width` canvas units around it, before the text itself (and after a DropShadow).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class Outline : public Component {
    KRIMBLE_COMPONENT(Outline)
public:
    Color color{0.f, 0.f, 0.f, 1.f};
    float width = 4.f;

    void Describe(Reflect& r) override;
};

}  // namespace krimble
