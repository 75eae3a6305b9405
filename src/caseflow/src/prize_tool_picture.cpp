/*
 * Shows the picture and name of the lowest locked tool whenever its object is enabled, using the
 * tool number as an index into two parallel lists. CheckContract reports unusable picture entries;
 * OnEnable tests them again and leaves the current picture in place when one fails.
 */
#include "caseflow/prize_tool_picture.h"

#include "platform/core/reflect.h"
#include "platform/core/files.h"
#include "platform/render/assets.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "prize_tool.h"

namespace krimble {

void PrizeToolPicture::Describe(Reflect& r) {
    r.Field("pictures", pictures);
    r.Field("names", names);
    r.Field("caption", caption);
}

void PrizeToolPicture::CheckContract(ContractReport& report) const {
    if (pictures.empty()) report.Problem(*this, "pictures", "needs a picture per tool");
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].empty() || !IsConfinedName(pictures[i]))
            report.Problem(*this, "pictures[" + std::to_string(i) + "]",
                           "'" + pictures[i] + "' is not a sprite name inside the assets folder");
    if (!GetComponent<Image>()) report.Problem(*this, "", "needs an Image on its object to show the tool");
}

void PrizeToolPicture::OnEnable() {
    const int tool = LowestLockedTool();
    // -1 means that no tool is locked. It has to stop here, because the cast below would turn it
    // into a huge index.
    if (tool < 0) return;
    const auto i = static_cast<std::size_t>(tool);
    // Picture and caption are bounded separately: with 5 pictures and 4 names, tool 4 changes the
    // picture and keeps the old caption.
    if (Image* image = GetComponent<Image>(); image && i < pictures.size() && IsConfinedName(pictures[i]))
        if (Sprite* sprite = Assets::Sprite(pictures[i])) image->sprite = sprite;
    if (caption && i < names.size()) caption->text = names[i];
}

}  // namespace krimble
