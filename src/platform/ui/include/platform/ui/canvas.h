#pragma once
// The root of a UI tree. A root canvas (one with no Canvas above it) covers the screen: its
// RectTransform is sized to the screen in canvas units and its Transform is placed and scaled so
// that canvas units map onto screen pixels.
//
// The safe area (Screen::safeTop, safeBottom: a notch, a system bar): a widget stretched over all
// of its parent (anchors 0 to 1, no size delta) spans what its parent spans, so a panel's
// backdrop covers the insets too; any other widget is placed within the safe area, and so is
// everything inside it. With ignoreSafeArea the canvas has no insets.
//
// The scale follows the reference resolution, fitted to the safe area by screenMatchMode:
//   EXPAND (the default): scale = min(width / refWidth, height / refHeight), so the canvas is at
//     least the reference in both directions and a layout made for it fits any screen: a
//     540 × 960 screen gives scale 0.5 and a 1080 × 1920 canvas, a 1080 × 2340 phone scale 1 and
//     a 1080 × 2340 canvas, a 1536 × 2048 tablet scale 1.0667 and a 1440 × 1920 canvas;
//   SHRINK: the max of the two (the canvas is at most the reference);
//   MATCH_WIDTH_OR_HEIGHT: 2 ^ lerp(log2(width / refWidth), log2(height / refHeight),
//     matchWidthOrHeight), 0 keeping the width, 1 the height.
// width and height are the safe area's. A Canvas inside another canvas is an ordinary widget.
//
// Draw order: root canvases by sortingOrder (then scene order); inside one, scene order
// (depth-first), later on top. Hit tests go the other way.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/math.h"

namespace krimble {

class RectTransform;

enum class ScreenMatchMode { EXPAND, SHRINK, MATCH_WIDTH_OR_HEIGHT };

class Canvas : public Component {
    KRIMBLE_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::EXPAND;
    /// With MATCH_WIDTH_OR_HEIGHT: 0 matches the width, 1 the height, in between blends the two.
    float matchWidthOrHeight = 0.f;
    int sortingOrder = 0;
    /// Places its widgets over the whole screen, insets included.
    bool ignoreSafeArea = false;

    void Describe(Reflect& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The insets in screen pixels a root canvas keeps its widgets clear of, top then bottom:
    /// the screen's safe area's, none with ignoreSafeArea.
    Vector2 insets() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;
};

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::string_view typeName = "ScreenMatchMode";
    static constexpr std::string_view names[] = {"EXPAND", "SHRINK", "MATCH_WIDTH_OR_HEIGHT"};
};

}  // namespace krimble
