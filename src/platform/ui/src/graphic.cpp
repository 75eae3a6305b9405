/*
 * Gives drawing widgets their shared reflected fields and a rectangle to draw in.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/ui/rect_transform.h"

namespace krimble {

// Overrides must call this, as Image does, to keep both fields.
void Graphic::Describe(Reflect& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace krimble
