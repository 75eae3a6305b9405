/*
 * Keeps the Image on its own object showing the next item of one upgrade line, or the last item
 * once the line is finished. ShownItem reads the level through LineOf from the shared
 * UnlockManager, and Show turns it into a sprite. Nothing announces a level change: Show runs on
 * enable and again in LateUpdate, which is why it returns early when the sprite already fits.
 */
#include "office/upgrade_item_icon.h"

#include "platform/core/reflect.h"
#include "platform/core/files.h"
#include "platform/render/assets.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "upgrade_line.h"

#include <algorithm>

namespace krimble {

void UpgradeItemIcon::Describe(Reflect& r) {
    r.Field("line", line);
    r.Field("items", items);
}

void UpgradeItemIcon::CheckContract(ContractReport& report) const {
    if (line < 0 || line >= kUpgradeLines) report.Problem(*this, "line", "must be 0 (furniture), 1 (decor) or 2 (tables)");
    if (items.empty()) report.Problem(*this, "items", "needs the line's item pictures");
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].empty() || !IsConfinedName(items[i]))
            report.Problem(*this, "items[" + std::to_string(i) + "]", "'" + items[i] + "' is not a sprite name inside the assets folder");
    if (!GetComponent<Image>()) report.Problem(*this, "", "needs an Image on its object to show the item");
}

// Returns -1 when there is no shop or the line is out of range; the range test matters because
// LineOf takes an unknown number as tables.
int UpgradeItemIcon::ShownItem() const {
    UnlockManager* shop = UnlockManager::_instance;
    if (!shop || line < 0 || line >= kUpgradeLines) return -1;
    const UpgradeLine l = LineOf(*shop, line);
    // With three prices, level 0 gives item 1 and level 2 stays at 2. With no prices, level 0
    // gives 0.
    return l.HasNext() ? l.level + 1 : std::max(l.level, 0);
}

void UpgradeItemIcon::OnEnable() { Show(); }

void UpgradeItemIcon::LateUpdate() { Show(); }

void UpgradeItemIcon::Show() {
    Image* image = GetComponent<Image>();
    const int item = ShownItem();
    if (!image || item < 0 || items.empty()) return;
    // A list shorter than the line repeats its last picture: item 4 of three names uses index 2.
    const std::string& name = items[static_cast<std::size_t>(std::min(item, static_cast<int>(items.size()) - 1))];
    if (image->sprite && image->sprite->name == name) return;
    // A missing picture is one error line (the lookup's) and leaves the one shown before.
    if (Sprite* sprite = IsConfinedName(name) ? Assets::Sprite(name) : nullptr) image->sprite = sprite;
}

}  // namespace krimble
