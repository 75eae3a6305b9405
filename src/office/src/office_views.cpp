// Switching between the office view (customer and detective, main menu) and the upgrade view
// (shop panel). Panels are hidden at once and shown again only when the camera arrives, so a
// glide that does not happen leaves them hidden.

#include "office/camera_script.h"
#include "upgrade_line.h"

namespace krimble {

void UnlockManager::OpenPeople(bool onBt) {
    inUpgradeView_ = false;
    SetShown(upgradePanel, false);
    SetShown(tapToPlayPanel, false);
    SetShown(upgradeMarketBt, false);
    CameraScript* views = MenuCameraScript();
    if (!views) return;
    views->ChangeCamPos(views->camposes.customerpos, WhileAlive([this, onBt] {
        SetShown(detective, true);
        SetShown(customer, true);
        SetShown(upgradePanel, false);
        SetShown(tapToPlayPanel, true);
        SetShown(upgradeMarketBt, true);
        if (onBt && dialogActive) ShowDialog();
    }));
}

void UnlockManager::ClosePeople() {
    inUpgradeView_ = true;
    HideDialog();
    SetCanvas();
    SetShown(detective, false);
    SetShown(customer, false);
    SetShown(upgradePanel, false);
    SetShown(tapToPlayPanel, false);
    SetShown(upgradeMarketBt, false);
    CameraScript* views = MenuCameraScript();
    if (!views) return;
    views->ChangeCamPos(views->camposes.upgradedecorfurniture, WhileAlive([this] {
        SetShown(upgradePanel, true);
        SetShown(tapToPlayPanel, false);
        SetShown(upgradeMarketBt, false);
    }));
}

}  // namespace krimble
