/*
 * Describes an image's drawing settings to reflection and sizes its rectangle from its sprite; the
 * drawing itself happens elsewhere.
 */
#include "platform/ui/image.h"

#include "platform/core/component_registry.h"
#include "platform/render/asset_codecs.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace krimble {

void Image::Describe(Reflect& r) {
    Graphic::Describe(r);
    r.Field("sprite", sprite);
    r.Field("type", type);
    r.Field("fillMethod", fillMethod);
    r.Field("fillAmount", fillAmount);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    r.Field("preserveAspect", preserveAspect);
    r.Field("fillCenter", fillCenter);
    r.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    r.Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // SetSize allows for the anchors: stretched across a parent 400 wide, a sprite 100 wide needs
    // a sizeDelta.x of -300.
    rt->SetSize({sprite->rect.z, sprite->rect.w});
}

// The field keeps its raw value; 1.3 reads as 1 here.
float Image::fill() const { return mathf::Clamp01(fillAmount); }

void Image::CheckContract(ContractReport& report) const {
    // Written as a negated comparison so that NaN is reported too.
    if (!(pixelsPerUnitMultiplier > 0.f))
        report.Problem(*this, "pixelsPerUnitMultiplier", "must be greater than 0 (sprite pixels per canvas unit)");
}

}  // namespace krimble
