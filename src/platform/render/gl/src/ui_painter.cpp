// The UI widget model painted through the screen painter: images as textured quads (fills,
// preserved aspect, nine slices), texts with the TrueType font at their scaled size (shrunk to
// fit with best fit), drop shadows and outlines before what casts them, buttons through their images (the
// pressed sprite with the children sunk, or darker while pressed; faded while not interactable).

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/gl/image_fill.h"
#include "platform/render/gl/image_slice.h"
#include "platform/render/gl/screen_painter.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/drop_shadow.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"

#include <algorithm>
#include <cmath>

namespace krimble::gl {
namespace {

constexpr float kPressedShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

const Button* OwnButton(const GameObject& o) {
    const Button* b = o.GetComponent<Button>();
    return b && b->enabled() ? b : nullptr;
}

bool ShowsPressedSprite(const Button* b) { return b && b->interactable && b->isPressed() && b->pressedSprite; }

Color ButtonTint(const GameObject& o, Color c) {
    const Button* b = OwnButton(o);
    if (!b) return c;
    if (!b->interactable) c.a *= kDisabledAlpha;
    else if (b->isPressed() && !b->pressedSprite) c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    return c;
}

// How far a widget is drawn from where the layout put it: the offsets of the buttons above it
// that are held down with a pressed sprite, in screen pixels.
Vector3 PressedShift(const GameObject& o) {
    Vector3 shift{0, 0, 0};
    for (const Transform* t = o.transform()->parent(); t; t = t->parent()) {
        const Button* b = OwnButton(*t->gameObject);
        if (!ShowsPressedSprite(b)) continue;
        const Vector3 scale = t->lossyScale();
        shift += Vector3(b->pressedOffset.x * std::abs(scale.x), b->pressedOffset.y * std::abs(scale.y), 0.f);
    }
    return shift;
}

// Shrinks the quad about its centre to the sprite's aspect ratio.
void PreserveAspect(Vector3 (&c)[4], const Sprite& s) {
    if (s.rect.z <= 0.f || s.rect.w <= 0.f) return;
    const Vector3 across = c[3] - c[0], up = c[1] - c[0];
    const float w = glm::length(across), h = glm::length(up);
    if (w <= 0.f || h <= 0.f) return;
    const float want = s.rect.z / s.rect.w;
    float sx = 1.f, sy = 1.f;
    if (w / h > want) sx = want * h / w;
    else sy = w / (want * h);
    const Vector3 centre = c[0] + (across + up) * 0.5f;
    const Vector3 a = across * (sx * 0.5f), u = up * (sy * 0.5f);
    c[0] = centre - a - u;
    c[1] = centre - a + u;
    c[2] = centre + a + u;
    c[3] = centre + a - u;
}

// Grows the quad by `d` screen pixels on each side, along its own axes.
void Grow(Vector3 (&c)[4], float d) {
    const Vector3 across = c[3] - c[0], up = c[1] - c[0];
    const float w = glm::length(across), h = glm::length(up);
    if (w <= 0.f || h <= 0.f) return;
    const Vector3 a = across * (d / w), u = up * (d / h);
    c[0] += -a - u;
    c[1] += -a + u;
    c[2] += a + u;
    c[3] += a - u;
}

// The part of the quad a straight fill shows, as a smaller quad (a sliced fill is drawn whole
// over it, keeping its rounded ends).
bool StraightFillQuad(Vector3 (&c)[4], const Image& image) {
    const float a = image.fill();
    if (a <= 1e-6f) return false;
    const Vector3 across = c[3] - c[0], up = c[1] - c[0];
    const bool horizontal = image.fillMethod == FillMethod::HORIZONTAL;
    const Vector3 along = horizontal ? across : up;
    const Vector3 cut = along * (1.f - a);
    if (image.fillOrigin == 1) {  // from the right or the top: the start moves
        if (horizontal) c[0] += cut, c[1] += cut;
        else c[0] += cut, c[3] += cut;
    } else if (horizontal) {
        c[2] -= cut, c[3] -= cut;
    } else {
        c[1] -= cut, c[2] -= cut;
    }
    return true;
}

// A sprite in nine pieces over the quad; `pixelScale` is screen pixels per sprite pixel.
void PaintSliced(ScreenPainter& p, const Vector3 (&c)[4], const Sprite& s, float pixelScale, bool centre, const Color& tint) {
    const Vector2 size{glm::length(c[3] - c[0]), glm::length(c[1] - c[0])};
    const SliceGrid grid = SliceSprite(s.uvRect(), {s.rect.z, s.rect.w}, s.border, size, pixelScale);
    p.Grid(c, grid, centre, s.texture, tint);
}

// The screen pixels of one canvas unit of the widget (its canvas's scale and any scale above).
float UnitScale(const Graphic& g) { return std::abs(g.transform()->lossyScale().y); }

void PaintShadowOfImage(ScreenPainter& p, const Image& image, const DropShadow& shadow, Vector3 (&c)[4], const Sprite* shown) {
    const float unit = UnitScale(image);
    Vector3 q[4] = {c[0], c[1], c[2], c[3]};
    Grow(q, shadow.spread * unit);
    const Vector3 move{shadow.offset.x * unit, shadow.offset.y * unit, 0.f};
    for (Vector3& v : q) v += move;
    const Sprite* s = shadow.sprite ? shadow.sprite : shown;
    Color tint = shadow.color;
    tint.a *= image.color.a;
    if (s && s->hasBorder()) {
        PaintSliced(p, q, *s, unit, true, tint);
        return;
    }
    const Vector2 whole[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    p.Polygon(q, whole, 4, s ? s->texture : nullptr, s ? s->uvRect() : Vector4(0, 0, 1, 1), tint);
}

void PaintImage(ScreenPainter& p, Image& image) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Vector3 shift = PressedShift(*image.gameObject());
    for (Vector3& v : corners) v += shift;
    const Button* button = OwnButton(*image.gameObject());
    const Sprite* sprite = ShowsPressedSprite(button) ? button->pressedSprite : image.sprite;
    const Color tint = ButtonTint(*image.gameObject(), image.color);
    const bool sliced = sprite && sprite->hasBorder() &&
                        (image.type == ImageType::SLICED ||
                         (image.type == ImageType::FILLED &&
                          (image.fillMethod == FillMethod::HORIZONTAL || image.fillMethod == FillMethod::VERTICAL)));
    if (const auto* shadow = image.GetComponent<DropShadow>(); shadow && shadow->enabled())
        PaintShadowOfImage(p, image, *shadow, corners, sprite);
    if (sliced) {
        if (image.type == ImageType::FILLED && !StraightFillQuad(corners, image)) return;
        const float multiplier = image.pixelsPerUnitMultiplier > 0.f ? image.pixelsPerUnitMultiplier : 1.f;
        PaintSliced(p, corners, *sprite, UnitScale(image) / multiplier, image.type != ImageType::SLICED || image.fillCenter,
                    tint);
        return;
    }
    if (sprite && image.preserveAspect) PreserveAspect(corners, *sprite);
    Vector2 polygon[kMaxFillPoints];
    int count = 4;
    if (image.type == ImageType::FILLED)
        count = FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fill(), polygon);
    else {
        polygon[0] = {0, 0};
        polygon[1] = {0, 1};
        polygon[2] = {1, 1};
        polygon[3] = {1, 0};
    }
    const Texture* texture = sprite ? sprite->texture : nullptr;
    const Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
    p.Polygon(corners, polygon, count, texture, uv, tint);
}

void PaintText(ScreenPainter& p, Text& text) {
    if (!text.rectTransform() || text.text.empty()) return;
    const UiTextLayout l = p.LayoutText(text);
    const Color color = ButtonTint(*text.gameObject(), text.color);
    if (const auto* shadow = text.GetComponent<DropShadow>(); shadow && shadow->enabled()) {
        const float unit = UnitScale(text);
        Color tint = shadow->color;
        tint.a *= color.a;
        p.Text({l.box.x + shadow->offset.x * unit, l.box.y + shadow->offset.y * unit, l.box.z, l.box.w}, text.text,
               l.pixelSize, tint, l.place);
    }
    if (const auto* outline = text.GetComponent<Outline>(); outline && outline->enabled() && outline->width > 0.f) {
        const float d = outline->width * UnitScale(text);
        Color tint = outline->color;
        tint.a *= color.a;
        static constexpr float kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& [dx, dy] : kAround) {
            // Diagonals a little in, so that the ring is round rather than square.
            const float k = dx != 0 && dy != 0 ? 0.7071f : 1.f;
            p.Text({l.box.x + dx * d * k, l.box.y + dy * d * k, l.box.z, l.box.w}, text.text, l.pixelSize, tint, l.place);
        }
    }
    p.Text(l.box, text.text, l.pixelSize, color, l.place);
}

}  // namespace

UiTextLayout ScreenPainter::LayoutText(const krimble::Text& text) const {
    UiTextLayout l;
    const RectTransform* rt = text.rectTransform();
    if (!rt) return l;
    UIRectangle r = rt->screenRect();
    const Vector3 shift = PressedShift(*text.gameObject());
    r.x += shift.x;
    r.y += shift.y;
    l.box = {r.x, r.y, r.width, r.height};
    // Canvas units to pixels: the root canvas scale and any scale of the widgets above.
    const float unit = UnitScale(text);
    l.pixelSize = static_cast<float>(text.fontSize) * unit;
    const int anchor = static_cast<int>(text.alignment);
    l.place.column = anchor % 3;
    l.place.row = anchor / 3;
    l.place.lineSpacing = text.lineSpacing;
    if (text.resizeTextForBestFit && !text.text.empty())
        l.pixelSize = FitText(l.box, text.text, l.pixelSize, static_cast<float>(std::max(text.resizeTextMinSize, 1)) * unit, l.place);
    return l;
}

void ScreenPainter::PaintUI(Engine& engine) {
    UIModule* ui = engine.FindModule<UIModule>();
    if (!ui) return;
    for (Graphic* g : ui->DrawList()) {
        if (auto* image = dynamic_cast<Image*>(g)) PaintImage(*this, *image);
        else if (auto* text = dynamic_cast<krimble::Text*>(g)) PaintText(*this, *text);
    }
}

}  // namespace krimble::gl
