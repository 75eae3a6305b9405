/*
 * Gives the shop's three lines one common shape and holds the small helpers used with it. LineOf
 * builds a view onto the manager's own fields, and ReadStoredLevel takes such a view to fetch a
 * level that fits its price list. The remaining helpers tolerate absent objects, so callers need
 * no null checks of their own.
 */
#include "upgrade_line.h"

#include "caseflow/krimble_manager.h"
#include "office/camera_script.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"
#include "services/reward_routes.h"

#include <algorithm>

namespace krimble {

// The initialisers are positional and must follow the member order of UpgradeLine. Level, price
// lists, ad counter and max flag are bound by reference, so writing l.level changes the manager;
// object and widget pointers are copies taken at the call.
UpgradeLine LineOf(UnlockManager& m, int line) {
    namespace rr = reward_route;
    switch (line) {
        case kFurnitureLine:
            return {"furniture", m.furnishingsPrices, m.furnishingsPricesADS, m.furnishingIndex, "furnishingindex",
                    GameConst::upgrade1Ad, m.furnishingParent, m.furnitureparentobject, m.masaUpgradeEffectParent,
                    rr::kUpgradeFurniture, m.furniturepricetext, m.furnitureleveltext, m.furniturecolorpanel,
                    m.furnitureADSpanel, m.furnituremax, "GetMasaEfekt"};
        case kDecorLine:
            return {"decor", m.decorPrices, m.decorPricesADS, m.decorIndex, "decorindex", GameConst::upgrade2Ad,
                    m.decorParent, m.decorparentobject, m.dekorUpgradeEffectParent, rr::kUpgradeDecor,
                    m.decorpricetext, m.decorleveltext, m.decorcolorpanel, m.decorADSpanel, m.decormax,
                    "GetDekorEfekt"};
        default:
            return {"tables", m.torturePrices, m.torturePricesADS, m.tortureIndex, "tortureindex",
                    GameConst::upgrade3Ad, m.tortureParent, m.tortureparentobject, m.iskenceUpgradeEffectParent,
                    rr::kUpgradeTorture, m.torturepricetext, m.tortureleveltext, m.torturecolorpanel,
                    m.tortureADSpanel, m.torturemax, "GetISkenceEfekt"};
    }
}

// Corrects the returned value only; the store keeps what it had.
int ReadStoredLevel(const UpgradeLine& line) {
    const int stored = KeyValueStore::Default().Get(line.key, 0);
    // An empty price list gives lastLevel -1, raised here to 0 so that level 0 remains valid.
    const int last = std::max(line.lastLevel(), 0);
    if (stored >= 0 && stored <= last) return stored;
    // With three prices the levels are 0 to 2: a stored 5 becomes 2 and a stored -1 becomes 0.
    const int kept = stored < 0 ? 0 : last;
    Log::Warning("UnlockManager: stored {} {} is outside levels 0 to {}; using {}", line.key, stored, last, kept);
    return kept;
}

CameraScript* MenuCameraScript() {
    KrimbleManager* km = KrimbleManager::instance;
    if (!km || !km->mainMenuCamera) return nullptr;
    return km->mainMenuCamera->GetComponent<CameraScript>();
}

void SetShown(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetShown(const Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace krimble
