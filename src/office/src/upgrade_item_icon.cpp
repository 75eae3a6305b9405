#include "office/upgrade_item_icon.h"

#include "platform/core/reflect.h"
#include "platform/render/asset_codecs.h"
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
    if (!GetComponent<Image>()) report.Problem(*this, "", "needs an Image on its object to show the item");
}

int UpgradeItemIcon::ShownItem() const {
    UnlockManager* shop = UnlockManager::_instance;
    if (!shop || line < 0 || line >= kUpgradeLines) return -1;
    const UpgradeLine l = LineOf(*shop, line);
    return l.HasNext() ? l.level + 1 : std::max(l.level, 0);
}

void UpgradeItemIcon::OnEnable() { Show(); }

void UpgradeItemIcon::LateUpdate() { Show(); }

void UpgradeItemIcon::Show() {
    Image* image = GetComponent<Image>();
    const int item = ShownItem();
    if (!image || item < 0 || items.empty()) return;
    image->sprite = items[static_cast<std::size_t>(std::min(item, static_cast<int>(items.size()) - 1))];
}

}  // namespace krimble
