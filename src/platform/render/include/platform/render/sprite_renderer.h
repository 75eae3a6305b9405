#pragma once
// Draws a sprite in the world, tinted by a colour.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class Sprite;

class SpriteRenderer : public Component {
    KRIMBLE_COMPONENT(SpriteRenderer)
public:
    /// Not owned (an asset).
    Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Higher draws later (on top) among sprites.
    int sortingOrder = 0;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace krimble
