// The customer's problem dialog over the office view.

#include "upgrade_line.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

#include <string>

namespace krimble {

void UnlockManager::ShowDialog() {
    // The very first case shows its problem on the first-case panel instead.
    if (GameConst::firstGame == 0) return;
    // Over the shop the dialog's Accept would start the case under the shop panel; the way
    // back (OpenPeople from the shop's control) shows it once the office view is reached.
    if (inUpgradeView_) return;
    if (dialogText) dialogText->text = GameConst::currentProblem;
    if (dialogFiyatText) dialogFiyatText->text = std::to_string(GameConst::currentMusteriFiyat);
    SetShown(dialogBackGround, true);
}

void UnlockManager::HideDialog() { SetShown(dialogBackGround, false); }

void UnlockManager::OnOpenUpgrade() { HideDialog(); }

void UnlockManager::OnOffUpgrade() {
    if (dialogActive) ShowDialog();
}

}  // namespace krimble
