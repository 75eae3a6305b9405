// The UI widget model painted through the screen painter: images as textured quads (fills,
// preserved aspect), texts with the TrueType font at their scaled size, buttons through their
// images (darker while pressed, faded while not interactable).

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/gl/image_fill.h"
#include "platform/render/gl/screen_painter.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"

namespace krimble::gl {
namespace {

constexpr float kPressedShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;

Color ButtonTint(const GameObject& o, Color c) {
    const Button* b = o.GetComponent<Button>();
    if (!b || !b->enabled()) return c;
    if (!b->interactable) c.a *= kDisabledAlpha;
    else if (b->isPressed()) c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    return c;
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

void PaintImage(ScreenPainter& p, Image& image) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Sprite* sprite = image.sprite;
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
    p.Polygon(corners, polygon, count, texture, uv, ButtonTint(*image.gameObject(), image.color));
}

void PaintText(ScreenPainter& p, Text& text) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty()) return;
    const UIRectangle r = rt->screenRect();
    // Canvas units to pixels: the root canvas scale and any scale of the widgets above.
    const float pixelSize = static_cast<float>(text.fontSize) * std::abs(text.transform()->lossyScale().y);
    const int anchor = static_cast<int>(text.alignment);
    TextPlacement place;
    place.column = anchor % 3;
    place.row = anchor / 3;
    place.lineSpacing = text.lineSpacing;
    p.Text({r.x, r.y, r.width, r.height}, text.text, pixelSize, ButtonTint(*text.gameObject(), text.color), place);
}

}  // namespace

void ScreenPainter::PaintUI(Engine& engine) {
    UIModule* ui = engine.FindModule<UIModule>();
    if (!ui) return;
    for (Graphic* g : ui->DrawList()) {
        if (auto* image = dynamic_cast<Image*>(g)) PaintImage(*this, *image);
        else if (auto* text = dynamic_cast<krimble::Text*>(g)) PaintText(*this, *text);
    }
}

}  // namespace krimble::gl
