#pragma once
// A line or paragraph of text inside its rectangle. Drawing (fonts, wrapping) belongs to the
// renderer; the widget holds what to draw and where. Lines break at spaces to fit the width;
// with resizeTextForBestFit the renderer draws the text at the largest size from fontSize down
// to resizeTextMinSize at which every line fits the rectangle, so that a long name or problem
// never runs out of its box.

#include "platform/core/enum_names.h"
#include "platform/render/text_anchor.h"
#include "platform/ui/graphic.h"

#include <string>

namespace krimble {

class Text : public Graphic {
    KRIMBLE_COMPONENT(Text)
public:
    std::string text;
    /// Canvas units (reference pixels).
    int fontSize = 14;
    /// A font asset name under the assets root; empty for the default font.
    std::string font;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    float lineSpacing = 1.f;
    bool resizeTextForBestFit = false;
    /// Canvas units: the smallest size best fit goes down to.
    int resizeTextMinSize = 10;

    void Describe(Reflect& r) override;
    /// The font names a file under the assets root: no absolute path, no climbing out.
    void CheckContract(ContractReport& report) const override;
};

}  // namespace krimble
