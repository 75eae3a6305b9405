/*
 * Reflects a text's own fields after those of Graphic, and reports settings that cannot work: a
 * font name that leaves the assets folder, or a best-fit minimum out of range.
 */
#include "platform/ui/text.h"

#include "platform/core/component_registry.h"
#include "platform/core/files.h"

namespace krimble {

void Text::Describe(Reflect& r) {
    Graphic::Describe(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("font", font);
    r.Field("alignment", alignment);
    r.Field("lineSpacing", lineSpacing);
    r.Field("resizeTextForBestFit", resizeTextForBestFit);
    r.Field("resizeTextMinSize", resizeTextMinSize);
}

void Text::CheckContract(ContractReport& report) const {
    if (!font.empty() && !IsConfinedName(font)) report.Problem(*this, "font", "'" + font + "' leads outside the assets folder");
    // With fontSize 20, minimums of 0 and 21 are reported; without best fit the minimum is
    // ignored.
    if (resizeTextForBestFit && (resizeTextMinSize < 1 || resizeTextMinSize > fontSize))
        report.Problem(*this, "resizeTextMinSize", "must be from 1 to fontSize (" + std::to_string(fontSize) + ") for best fit");
}

}  // namespace krimble
