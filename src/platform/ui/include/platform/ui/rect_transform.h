#pragma once
// The layout rectangle of a UI widget, next to its Transform. Units are canvas units: pixels of
// the 1080 × 1920 reference screen, which the root Canvas scales to the real screen.
//
// A widget's rectangle is placed in its parent's: the anchors are points of the parent rectangle
// (0..1 on each axis); size = (anchorMax - anchorMin) × parent size + sizeDelta, so with equal
// anchors sizeDelta is the size; the pivot (0..1 of this rectangle) sits at anchoredPosition from
// the anchor point lerp(anchorMin, anchorMax, pivot).
//
// Transform sync: the layout pass (UI::Layout, run by the UI module before hit testing and before
// drawing) writes the pivot into localPosition x, y, so a widget's Transform world position is its
// pivot in screen pixels (origin bottom-left, y up) and game code can read it and tween it. When
// localPosition was changed since the last pass (a tween, game code), the pass takes it and
// updates anchoredPosition to match; if both changed, the Transform wins. The first pass of a
// widget always places it from its rectangle fields. Rotation, scale and
// localPosition z belong to the Transform and are never written (a root canvas excepted), and
// they apply to drawing and hit testing as to any child.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace krimble {

/// An axis-aligned rectangle: x, y of its lower-left corner, then width and height.
struct UIRectangle {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const UIRectangle&, const UIRectangle&) = default;
};

class RectTransform : public Component {
    KRIMBLE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    void Describe(Reflect& r) override;
    void OnEnable() override;

    /// Size in canvas units as of the last layout pass (sizeDelta alone before the first).
    Vector2 size() const { return size_; }
    /// Sets sizeDelta so that the size becomes `s` within the current parent.
    void SetSize(const Vector2& s);
    /// The rectangle in this widget's own local space (the pivot at the origin).
    UIRectangle rect() const;
    /// Corners in world space (screen pixels): lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// The screen-pixel bounds of the world corners.
    UIRectangle screenRect() const;
    /// Whether a screen point falls inside the rectangle, through the Transform's rotation and
    /// scale (taken in the widget's plane).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    /// The nearest RectTransform above this one, or null.
    RectTransform* parentRect() const;
    /// The next layout pass places the widget from its rectangle fields even if its Transform
    /// moved since the last one: for a widget given a new place in a new parent, whose old
    /// position means nothing there.
    void PlaceFromRect();

private:
    friend class UIModule;
    // The rectangle fields, as the last layout pass used them.
    struct Fields {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    Fields fields() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    Vector2 size_{100, 100};
    Vector2 parentSize_{0, 0};
    Vector2 lastWritten_{0, 0};
    Fields laidOutWith_{};
    bool laidOut_ = false;
};

}  // namespace krimble
