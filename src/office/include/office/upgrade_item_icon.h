#pragma once
// The picture of what an upgrade line sells next, as the shop's row offers it: its Image shows
// the line's next item, and the line's last item once every item is bought.

#include "platform/core/component.h"

#include <vector>

namespace krimble {

class Image;
class Sprite;

class UpgradeItemIcon : public Component {
    KRIMBLE_COMPONENT(UpgradeItemIcon)
public:
    /// 0 the furniture (desk sets), 1 the decor, 2 the interrogation tables.
    int line = 0;
    /// One picture per item of the line, item 0 first; not owned.
    std::vector<Sprite*> items;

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
