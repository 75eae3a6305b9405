/*
 * Registers enabled canvases with the UI module and works out how many screen pixels one canvas
 * unit covers. The scale is computed afresh on each call from the screen size, the safe area and
 * the reference resolution, so nothing here needs refreshing when they change.
 */
#include "platform/ui/canvas.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

#include <algorithm>
#include <cmath>

namespace krimble {

void Canvas::Describe(Reflect& r) {
    r.Field("referenceResolution", referenceResolution);
    r.Field("screenMatchMode", screenMatchMode);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("sortingOrder", sortingOrder);
    r.Field("ignoreSafeArea", ignoreSafeArea);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { gameObject()->engine().Module<UIModule>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // FindModule can yield null, so disabling works without a UI module, unlike OnEnable.
    if (auto* ui = gameObject()->engine().FindModule<UIModule>()) ui->RemoveCanvas(*this);
}

Vector2 Canvas::insets() const {
    if (ignoreSafeArea) return {0, 0};
    // x is the top inset and y the bottom one; scaleFactor takes both off the height.
    return {static_cast<float>(Screen::safeTop()), static_cast<float>(Screen::safeBottom())};
}

float Canvas::scaleFactor() const {
    // Guards the divisions below; a zero or negative reference size means no scaling.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    const Vector2 in = insets();
    const float w = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float h = (static_cast<float>(Screen::height()) - in.x - in.y) / referenceResolution.y;
    // With a 1080 × 1920 reference, a 1080 × 2400 screen and no insets, w is 1 and h is 1.25:
    // EXPAND gives 1, SHRINK 1.25.
    switch (screenMatchMode) {
        case ScreenMatchMode::EXPAND: return std::min(w, h);
        case ScreenMatchMode::SHRINK: return std::max(w, h);
        case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT: break;
    }
    // Blending logarithms treats doubling and halving evenly: w = 2, h = 0.5 at 0.5 gives 1, not
    // 1.25.
    return std::exp2(mathf::Lerp(std::log2(w), std::log2(h), matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace krimble
