/*
 * Holds a UI rectangle's anchors and answers geometry queries from the size that UIModule's layout
 * last wrote. Changes to the fields reach size_ and the transform at the next layout.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_module.h"

#include <algorithm>

namespace krimble {

void RectTransform::Describe(Reflect& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

void RectTransform::OnEnable() {
    // Gives rect() a provisional size until the first layout.
    if (!laidOut_) size_ = sizeDelta;
    gameObject()->engine().Module<UIModule>().MarkLayoutDirty();
}

void RectTransform::PlaceFromRect() {
    // With laidOut_ false, the next layout places from anchoredPosition instead of reading a moved
    // transform back into it.
    laidOut_ = false;
    gameObject()->engine().Module<UIModule>().MarkLayoutDirty();
}

// Inverts the layout's size formula: with anchors 0 to 1 in an 800 wide parent, asking for 600
// stores -200.
void RectTransform::SetSize(const Vector2& s) { sizeDelta = s - (anchorMax - anchorMin) * parentSize_; }

UIRectangle RectTransform::rect() const {
    return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const UIRectangle r = rect();
    const Transform* t = transform();
    corners[0] = t->TransformPoint({r.x, r.y, 0});
    corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

// Axis-aligned box around the four corners, so a rotated widget's box is larger than the widget.
UIRectangle RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo(c[0]), hi(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& p) const {
    const Transform* t = transform();
    // Testing in local space makes rotation and scale count.
    const Vector3 local = t->InverseTransformPoint({p.x, p.y, t->position().z});
    return rect().Contains(Vector2(local));
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* r = t->gameObject->GetComponent<RectTransform>()) return r;
    return nullptr;
}

}  // namespace krimble
