// The shop panel: per line the next item's price, the level, and the overlays that mark the
// next item as not buyable for coins or as ad-only.

#include "caseflow/krimble_manager.h"
#include "upgrade_line.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

#include <fmt/format.h>

#include <string>

namespace krimble {
namespace {

void SetText(Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void UnlockManager::SetCanvas() {
    const float coins = static_cast<float>(static_cast<int>(GameConst::coin));
    for (int i = 0; i < kUpgradeLines; ++i) {
        UpgradeLine line = LineOf(*this, i);
        if (line.HasNext()) {
            const int next = line.level + 1;
            line.maxFlag = false;
            if (line.AdOnly(next)) {
                SetShown(line.colorPanel, false);
                SetShown(line.adsPanel, true);
            } else {
                SetShown(line.adsPanel, false);
                SetShown(line.colorPanel, line.Price(next) > coins);
            }
            // Shortest form: a whole price prints as "50", a fractional one as "12.5".
            SetText(line.priceText, fmt::format("{}", line.Price(next)));
        } else {
            SetText(line.priceText, "MAX");
            SetShown(line.colorPanel, true);
            line.maxFlag = true;
            // Every line, the tables included, drops its ad marker at the maximum.
            SetShown(line.adsPanel, false);
        }
        SetText(line.levelText, "Lvl : " + std::to_string(line.level + 1));
    }
    if (KrimbleManager::instance) KrimbleManager::instance->UpdateCoinTexts();
}

}  // namespace krimble
