#pragma once
// Developer aid on a keyboard: C closes and O opens a test object through its scene tweens.

#include "platform/core/component.h"

namespace krimble {

class GameObject;

class denemescale : public Component {
    KRIMBLE_COMPONENT(denemescale)
public:
    /// The object the keys open and close; carries the scene tweens "close" and "open".
    GameObject* go = nullptr;

    void Describe(Reflect& r) override;

    /// Key C plays "close" on `go`; key O scales `go` to 0.1, activates it and plays "open".
    void Update() override;
};

}  // namespace krimble
