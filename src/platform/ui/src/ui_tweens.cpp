/*
 * Builds tweens for image, text and rectangle properties, both for direct calls and for scene
 * tweens that name a property. The UITween functions check their component and pass a getter, a
 * setter and the owning component to Tween. The registered entries look the component up on the
 * target object and forward to those same functions.
 */
#include "platform/ui/ui_tweens.h"
#include "ui_tween_properties.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_properties.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace krimble {
namespace {

// On null it logs the calling function's name, and the caller then returns an empty Tweener
// instead of dereferencing the pointer.
template <class T>
bool Check(T* p, const char* what) {
    if (p) return true;
    Log::Error("UITween::{}: nothing to tween (null)", what);
    return false;
}

// The lambdas keep a raw pointer into the component, so it must stay valid for as long as the
// tween may call them. The whole color is written, alpha included, so a fade running on the same
// color competes with it.
Tweener ColorOf(Color* c, const Color& to, float duration, Component* owner) {
    return Tween::Value<Color>([c] { return *c; }, [c](const Color& v) { *c = v; }, to, duration, nullptr, owner);
}

// Writes the alpha alone, leaving red, green and blue free for other code to change during the
// fade.
Tweener AlphaOf(Color* c, float alpha, float duration, Component* owner) {
    return Tween::Value<float>([c] { return c->a; }, [c](const float& v) { c->a = v; }, alpha, duration, nullptr, owner);
}

template <class C>
C* On(const TweenPropertyArgs& a) {
    return a.object->GetComponent<C>();
}

}  // namespace

// Each entry returns an empty Tweener when the object lacks the component; as the lookup is tested
// here, Check() logs nothing in that case.
void RegisterUiTweenProperties() {
    using Args = TweenPropertyArgs;
    using K = TweenValueKind;
    TweenProperties::Register("imageColor", K::COLOR, "Image", [](const Args& a) {
        Image* i = On<Image>(a);
        return i ? UITween::ImageColor(i, a.color, a.duration) : Tweener{};
    });
    TweenProperties::Register("imageAlpha", K::FLOAT, "Image", [](const Args& a) {
        Image* i = On<Image>(a);
        // Single-number properties take their target from the x of `to`; colors come from the
        // separate `color` argument.
        return i ? UITween::ImageFade(i, a.to.x, a.duration) : Tweener{};
    });
    TweenProperties::Register("imageFill", K::FLOAT, "Image", [](const Args& a) {
        Image* i = On<Image>(a);
        return i ? UITween::ImageFill(i, a.to.x, a.duration) : Tweener{};
    });
    TweenProperties::Register("textColor", K::COLOR, "Text", [](const Args& a) {
        Text* t = On<Text>(a);
        return t ? UITween::TextColor(t, a.color, a.duration) : Tweener{};
    });
    TweenProperties::Register("textAlpha", K::FLOAT, "Text", [](const Args& a) {
        Text* t = On<Text>(a);
        return t ? UITween::TextFade(t, a.to.x, a.duration) : Tweener{};
    });
    // Registered as a three-part vector, but the z of the target is dropped because
    // anchoredPosition has two axes.
    TweenProperties::Register("anchoredPosition", K::VECTOR3, "RectTransform", [](const Args& a) {
        RectTransform* r = On<RectTransform>(a);
        return r ? UITween::AnchorPos(r, {a.to.x, a.to.y}, a.duration) : Tweener{};
    });
}


Tweener UITween::ImageColor(Image* image, const Color& to, float duration) {
    if (!Check(image, "ImageColor")) return {};
    return ColorOf(&image->color, to, duration, image);
}

Tweener UITween::ImageFade(Image* image, float alpha, float duration) {
    if (!Check(image, "ImageFade")) return {};
    return AlphaOf(&image->color, alpha, duration, image);
}

// The target is passed on as given, with no clamping here.
Tweener UITween::ImageFill(Image* image, float fillAmount, float duration) {
    if (!Check(image, "ImageFill")) return {};
    return Tween::Float([image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, fillAmount,
                        duration, static_cast<Component*>(image));
}

Tweener UITween::TextColor(Text* text, const Color& to, float duration) {
    if (!Check(text, "TextColor")) return {};
    return ColorOf(&text->color, to, duration, text);
}

Tweener UITween::TextFade(Text* text, float alpha, float duration) {
    if (!Check(text, "TextFade")) return {};
    return AlphaOf(&text->color, alpha, duration, text);
}

// Animates the field and leaves the transform to the layout. If other code moves the transform of
// a rectangle already laid out, the next layout recomputes anchoredPosition from it and replaces
// the value the tween wrote.
Tweener UITween::AnchorPos(RectTransform* rect, const Vector2& to, float duration) {
    if (!Check(rect, "AnchorPos")) return {};
    return Tween::Value<Vector2>([rect] { return rect->anchoredPosition; },
                                 [rect](const Vector2& v) { rect->anchoredPosition = v; }, to, duration, nullptr, rect);
}

}  // namespace krimble
