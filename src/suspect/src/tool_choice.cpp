// Choosing the tool in hand and keeping the tool bar's marks in step with each tool's state.

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "progress/game_const.h"
#include "services/ads_manager_krimble.h"
#include "services/reward_routes.h"
#include "suspect/touch_manager.h"

#include <string>

namespace krimble {
namespace {

// Marks of a tool button, by child index.
constexpr int kHiddenMark = 0;
constexpr int kAvailableMark = 1;
constexpr int kSelectionMark = 2;
constexpr int kLockMark = 3;
constexpr int kAdMark = 4;

// Tool states as the progress store reports them.
constexpr int kLocked = 0;
constexpr int kOffered = 1;
constexpr int kOwned = 2;

void ShowMark(Transform* button, int mark, bool on) {
    if (mark < button->childCount()) button->GetChild(mark)->gameObject->SetActive(on);
}

}  // namespace

void TouchManager::SetSilah(int index) {
    const int state = GameConst::isUnlocked(index);
    if (state == kLocked) return;
    if (state == kOffered) {
        // The grant comes back through SetSilah(index) once the view has been watched.
        if (AdsManagerKrimble::Instance) AdsManagerKrimble::Instance->ShowRewarded(std::string(reward_route::kTools), index);
        return;
    }
    if (state != kOwned) return;
    GameConst::gunIndex = index;
    if (index >= 0 && index < static_cast<int>(kToolCount)) {
        currentSilah = kToolTable[index].tool;
        mekanik = kToolTable[index].mechanic;
    }
    SetSilah();
}

void TouchManager::SetSilah() {
    if (!aracBtParent) return;
    int available = 0;
    for (int i = 0; i < aracBtParent->childCount(); ++i) {
        Transform* button = aracBtParent->GetChild(i);
        ShowMark(button, kSelectionMark, false);
        const int state = GameConst::isUnlocked(i);
        const bool usable = state == kOwned || state == kOffered;
        ShowMark(button, kHiddenMark, false);
        ShowMark(button, kAvailableMark, usable);
        ShowMark(button, kLockMark, !usable);
        ShowMark(button, kAdMark, state == kOffered);
        if (usable) ++available;
    }
    // With the finger alone there is nothing to choose, so the bar is hidden.
    Transform* panel = aracBtParent->parent();
    for (int up = 1; panel && up < 3; ++up) panel = panel->parent();
    if (panel) panel->gameObject->SetActive(available != 1);

    // A stored tool beyond the buttons (an older or damaged store) has no mark to show.
    const int stored = GameConst::gunIndex;
    if (stored >= 0 && stored < aracBtParent->childCount()) ShowMark(aracBtParent->GetChild(stored), kSelectionMark, true);
}

void TouchManager::AracShowRW() { Log::Error("reklammmmmm"); }

void TouchManager::OnSetArac(int i) { Log::Error("aasccs{}", i); }

}  // namespace krimble
