// Showing the item of each line's level in the office: every item of the line closes, then a
// timed sequence opens the current one.

#include "upgrade_line.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/scene_tween.h"
#include "platform/tween/tween.h"

namespace krimble {
namespace {

constexpr const char* kOpenFurniture = "openfurniture";
constexpr const char* kOpenDecor = "opendecor";
constexpr const char* kOpenTorture = "opentorture";

/// Child `i` of `parent`, or null (with one error line) when the scene has too few.
Transform* Item(GameObject* parent, int i, std::string_view line) {
    if (!parent) return nullptr;
    Transform* t = parent->transform();
    if (i >= 0 && i < t->childCount()) return t->GetChild(i);
    Log::Error("UnlockManager: {} has no item {} under {}", line, i, parent->Path());
    return nullptr;
}

/// Children 0 and 1 of a furniture item (its desk and chair), those it has.
template <class F>
void ForFurnitureParts(Transform* item, F f) {
    for (int p = 0; p < 2 && p < item->childCount(); ++p) f(item->GetChild(p));
}

}  // namespace

void UnlockManager::OpenReleatedObjects() {
    OpenReleatedFurnishings();
    OpenReleatedDecors();
    OpenTortureTables();
}

void UnlockManager::OpenReleatedFurnishings() { ShowLevelItems(kFurnitureLine); }
void UnlockManager::OpenReleatedDecors() { ShowLevelItems(kDecorLine); }
void UnlockManager::OpenTortureTables() { ShowLevelItems(kTortureLine); }

void UnlockManager::ShowLevelItems(int line) {
    static constexpr const char* kKeys[kUpgradeLines] = {kOpenFurniture, kOpenDecor, kOpenTorture};
    if (line == kFurnitureLine) CloseFurnishings();
    else if (line == kDecorLine) CloseDecors();
    else CloseTortureTables();
    UpgradeLine l = LineOf(*this, line);
    if (Transform* item = Item(l.itemParent, l.level, l.name))
        StartSequence(waitandOpenObject(item->gameObject, kKeys[line]));
}

void UnlockManager::CloseFurnishings() {
    if (!furnishingParent) return;
    for (Transform* c : furnishingParent->transform()->children()) {
        c->gameObject->SetActive(false);
        ForFurnitureParts(c, [](Transform* part) { Tween::Scale(part, 0.1f, 0.2f); });
    }
}

void UnlockManager::CloseDecors() {
    if (!decorParent) return;
    for (Transform* c : decorParent->transform()->children()) SceneTweens::Play(c->gameObject, "closedecor");
}

void UnlockManager::CloseTortureTables() {
    if (!tortureParent) return;
    for (Transform* c : tortureParent->transform()->children()) Tween::Scale(c, 0.f, 0.1f);
}

Sequence UnlockManager::waitandOpenObject(GameObject* go, std::string dtweenkey) {
    co_await Wait(0.1f);
    if (!go) co_return;
    go->SetActive(true);
    if (dtweenkey == kOpenFurniture) {
        if (!furnishingParent) co_return;
        for (Transform* c : furnishingParent->transform()->children()) {
            c->SetLocalScale(Vector3(1.f));
            ForFurnitureParts(c, [](Transform* part) {
                // The closing shrink (0.2 s) outlasts this 0.1 s wait; it is ended here so that it
                // cannot write its last value after the pop and leave the part small.
                Tween::Kill(part);
                Tween::Scale(part, 1.f, 0.1f).SetEase(Ease::OUT_BOUNCE);
            });
        }
    } else if (dtweenkey == kOpenDecor) {
        if (go->transform()->childCount() > 0)
            Tween::Scale(go->transform()->GetChild(0), 0.f, 0.1f).From().SetEase(Ease::OUT_BOUNCE);
    } else if (dtweenkey == kOpenTorture) {
        // The closing shrink ends about now; whichever frame it ends in, the pop has the last word.
        Tween::Kill(go->transform());
        Tween::Scale(go->transform(), 1.f, 0.1f).SetEase(Ease::OUT_BOUNCE);
    }
}

}  // namespace krimble
