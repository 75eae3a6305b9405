#pragma once
// A sprite (or a plain colour when it has none) filling its rectangle. FILLED images show only a
// fillAmount (0..1) part of the rectangle, as a laugh meter does: HORIZONTAL grows from the left
// (fillOrigin 0) or the right (1), VERTICAL from the bottom (0) or the top (1), the RADIAL ones
// sweep an angle from fillOrigin (0 bottom, 1 left, 2 top, 3 right), clockwise when
// fillClockwise.

#include "platform/core/enum_names.h"
#include "platform/ui/graphic.h"

namespace krimble {

class Sprite;

enum class ImageType { SIMPLE, SLICED, TILED, FILLED };
enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_90, RADIAL_180, RADIAL_360 };

class Image : public Graphic {
    KRIMBLE_COMPONENT(Image)
public:
    /// Not owned; scene files name it ("ui/button"). Null draws the colour alone.
    Sprite* sprite = nullptr;
    ImageType type = ImageType::SIMPLE;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    /// 0..1; values outside are read clamped.
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Describe(Reflect& r) override;

    /// The sprite's size in pixels becomes the rectangle's size.
    void SetNativeSize();
    /// fillAmount clamped to 0..1.
    float fill() const;
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::ImageType, "SIMPLE", "SLICED", "TILED", "FILLED");
KRIMBLE_ENUM(krimble::FillMethod, "HORIZONTAL", "VERTICAL", "RADIAL_90", "RADIAL_180", "RADIAL_360");
