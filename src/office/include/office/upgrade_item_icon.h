#pragma once
// The picture of what an upgrade line sells next, as the shop's row offers it: its Image shows
// the line's next item, and the line's last item once every item is bought. The pictures are
// named, not held: each is read when the row first shows it, so that the shop's pictures take
// memory only once the shop is open.

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace krimble {


class UpgradeItemIcon : public Component {
    KRIMBLE_COMPONENT(UpgradeItemIcon)
public:
    /// 0 the furniture (desk sets), 1 the decor, 2 the interrogation tables.
    int line = 0;
    /// One sprite name per item of the line, item 0 first ("icons/shop/furniture_0").
    std::vector<std::string> items;

    void Describe(Reflect& r) override;
    void CheckContract(ContractReport& report) const override;
    void OnEnable() override;
    /// Follows purchases: a level bought while the shop is open shows at once.
    void LateUpdate() override;

    /// The item the row shows now: the next one, or the last at the line's end; -1 without a shop.
    int ShownItem() const;

private:
    void Show();
};

}  // namespace krimble
