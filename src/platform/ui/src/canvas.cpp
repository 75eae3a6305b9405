#include "platform/ui/canvas.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

#include <cmath>

namespace krimble {

void Canvas::Describe(Reflect& r) {
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { gameObject()->engine().Module<UIModule>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = gameObject()->engine().FindModule<UIModule>()) ui->RemoveCanvas(*this);
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(mathf::Lerp(w, h, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace krimble
