#pragma once
// A key of a device's keypad: the digit it types and its green or red flash when the puzzle
// stage says whether that digit was right.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tweener.h"

namespace krimble {

class MeshRenderer;
class SpriteRenderer;

/// Scene contract: a key with `Phonee` carries a SpriteRenderer, any other a MeshRenderer.
class Key : public Component {
    KRIMBLE_COMPONENT(Key)
public:
    /// The digit this key types, 0 to 9.
    int NumberValue = 0;
    /// Resting colour, read from the key's renderer before its first frame.
    Color DefaultColor{};
    MeshRenderer* MyMesh = nullptr;
    /// The last press typed the right digit.
    bool D = false;
    /// The last press typed a wrong digit.
    bool F = false;
    /// A flat picture key of a phone, coloured through its sprite rather than its material.
    bool Phonee = false;
    SpriteRenderer* SpriteR = nullptr;

    void Describe(Reflect& r) override;

    /// Captures the resting colour and the renderer it came from.
    void Start() override;

    /// The digit was right: stops the case controller's game flag, makes the suspect react and,
    /// while `D`, flashes green (0.2 s) with TrueDefault 0.1 s later. Called by the puzzle stage.
    void TrueClick();
    /// The digit was wrong: while `F`, flashes red (0.2 s) with ErorDefault 0.1 s later.
    void ErorClick();
    /// While `D`, back to the resting colour over 0.1 s; called by name.
    void TrueDefault();
    /// While `F`, back to the resting colour over 0.1 s; called by name.
    void ErorDefault();

private:
    /// Tweens the sprite colour (phone keys) or this key's own material colour.
    Tweener TintTo(const Color& c, float seconds);
};

}  // namespace krimble
