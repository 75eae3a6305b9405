#pragma once
// A sprite (or a plain colour when it has none) filling its rectangle. FILLED images show only a
// fillAmount (0..1) part of the rectangle, as a laugh meter does: HORIZONTAL grows from the left
// (fillOrigin 0) or the right (1), VERTICAL from the bottom (0) or the top (1), the RADIAL ones
// sweep an angle from fillOrigin (0 bottom, 1 left, 2 top, 3 right), clockwise when
// fillClockwise.
//
// SLICED images draw a sprite with a border (Sprite::border, from the sprite manifest) in nine
// pieces: the corners keep their size, the edges stretch along their length and the middle both
// ways, so one small rounded picture makes panels and buttons of any size. The border is
// 1 / pixelsPerUnitMultiplier canvas units per sprite pixel; where the rectangle is narrower or
// lower than two borders, both shrink together. A HORIZONTAL or VERTICAL FILLED image whose
// sprite has a border draws that sliced picture over the filled part, so a meter's fill keeps its
// rounded ends as it grows. A sprite without a border draws whole.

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
    /// SLICED: whether the middle piece is drawn (false leaves a frame).
    bool fillCenter = true;
    /// SLICED: sprite pixels per canvas unit of the border (2 draws the corners at half size).
    float pixelsPerUnitMultiplier = 1.f;

    void Describe(Reflect& r) override;
    void CheckContract(ContractReport& report) const override;

    /// The sprite's size in pixels becomes the rectangle's size.
    void SetNativeSize();
    /// fillAmount clamped to 0..1.
    float fill() const;
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::ImageType, "SIMPLE", "SLICED", "TILED", "FILLED");
KRIMBLE_ENUM(krimble::FillMethod, "HORIZONTAL", "VERTICAL", "RADIAL_90", "RADIAL_180", "RADIAL_360");
