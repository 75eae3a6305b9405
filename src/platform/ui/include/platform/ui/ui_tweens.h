#pragma once
// Tweens of widget properties, with the defaults and lifetime rules of Tween (a tween dies with
// its widget). Scenes name them in SceneTween.property: "imageColor", "imageAlpha", "imageFill",
// "textColor", "textAlpha" and "anchoredPosition" (to.x, to.y).

#include "platform/core/math.h"
#include "platform/tween/tweener.h"

namespace krimble {

class Image;
class RectTransform;
class Text;

class UITween {
public:
    static Tweener ImageColor(Image* image, const Color& to, float duration);
    /// The colour's alpha alone.
    static Tweener ImageFade(Image* image, float alpha, float duration);
    static Tweener ImageFill(Image* image, float fillAmount, float duration);
    static Tweener TextColor(Text* text, const Color& to, float duration);
    static Tweener TextFade(Text* text, float alpha, float duration);
    /// Canvas units; the layout carries it into the Transform.
    static Tweener AnchorPos(RectTransform* rect, const Vector2& to, float duration);
};

}  // namespace krimble
