#pragma once
// The root of a UI tree. A root canvas (one with no Canvas above it) covers the screen's safe
// area (all of the screen without insets, or with ignoreSafeArea): its RectTransform is sized to
// that area in canvas units and its Transform is placed and scaled so that canvas units map onto
// screen pixels. The scale follows the reference resolution, by screenMatchMode:
//   EXPAND (the default): scale = min(width / refWidth, height / refHeight), so the canvas is at
//     least the reference in both directions and a layout made for it fits any screen: a
//     540 × 960 screen gives scale 0.5 and a 1080 × 1920 canvas, a 1080 × 2340 phone scale 1 and
//     a 1080 × 2340 canvas, a 1536 × 2048 tablet scale 1.0667 and a 1440 × 1920 canvas;
//   SHRINK: the max of the two (the canvas is at most the reference);
//   MATCH_WIDTH_OR_HEIGHT: 2 ^ lerp(log2(width / refWidth), log2(height / refHeight),
//     matchWidthOrHeight), 0 keeping the width, 1 the height.
// width and height are the area's. A Canvas inside another canvas is an ordinary widget.
//
// Draw order: root canvases by sortingOrder (then scene order); inside one, scene order
// (depth-first), later on top. Hit tests go the other way.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace krimble {

class RectTransform;

enum class ScreenMatchMode { EXPAND, SHRINK, MATCH_WIDTH_OR_HEIGHT };

/// A band of the screen: from `bottom` pixels up, `height` pixels tall, the screen's width wide.
struct UIScreenArea {
    float width = 0, bottom = 0, height = 0;
};

class Canvas : public Component {
    KRIMBLE_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::EXPAND;
    /// With MATCH_WIDTH_OR_HEIGHT: 0 matches the width, 1 the height, in between blends the two.
    float matchWidthOrHeight = 0.f;
    int sortingOrder = 0;
    /// Covers the whole screen, insets included (a backdrop, a fade); else the safe area.
    bool ignoreSafeArea = false;

    void Describe(Reflect& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The screen area a root canvas covers, in pixels: the safe area unless ignoreSafeArea.
    UIScreenArea screenArea() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
};

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::string_view typeName = "ScreenMatchMode";
    static constexpr std::string_view names[] = {"EXPAND", "SHRINK", "MATCH_WIDTH_OR_HEIGHT"};
};

}  // namespace krimble
