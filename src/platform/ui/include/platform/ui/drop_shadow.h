#pragma once
// A soft shadow under the Image or Text on the same object, drawn just before it. Under an image
// it is `sprite` (sliced by its border) over the image's rectangle grown by `spread` on each side
// and moved by `offset`; without a sprite it is the image's own picture in the shadow's colour.
// Under a text it is the same text in the shadow's colour, moved by `offset`. Lengths are canvas
// units. The shadow draws nothing when its object draws nothing, and takes no pointer hits.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class Sprite;

class DropShadow : public Component {
    KRIMBLE_COMPONENT(DropShadow)
public:
    /// Not owned; scene files name it ("ui/shadow").
    Sprite* sprite = nullptr;
    Color color{0.f, 0.f, 0.f, 0.35f};
    Vector2 offset{0, -8};
    float spread = 16.f;

    void Describe(Reflect& r) override;
};

}  // namespace krimble
