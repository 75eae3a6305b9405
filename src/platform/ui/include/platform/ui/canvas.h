#pragma once
// The root of a UI tree. A root canvas (one with no Canvas above it) covers the whole screen: its
// RectTransform is sized to the screen in canvas units and its Transform is placed and scaled so
// that canvas units map onto screen pixels. The scale follows the reference resolution:
//   scale = 2 ^ lerp(log2(width / refWidth), log2(height / refHeight), matchWidthOrHeight)
// so with the default match of 0 the canvas is always 1080 units wide (a 540 × 960 screen gives
// scale 0.5 and a 1080 × 1920 canvas; a 1080 × 2340 one gives scale 1 and a 1080 × 2340 canvas).
// A Canvas inside another canvas is an ordinary widget.
//
// Draw order: root canvases by sortingOrder (then scene order); inside one, scene order
// (depth-first), later on top. Hit tests go the other way.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

class RectTransform;

class Canvas : public Component {
    KRIMBLE_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{1080, 1920};
    /// 0 matches the width, 1 the height, in between blends the two.
    float matchWidthOrHeight = 0.f;
    int sortingOrder = 0;

    void Describe(Reflect& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
};

}  // namespace krimble
