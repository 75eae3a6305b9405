// The three offers paid for by a rewarded view: the special mission, the prize item and the
// free coins. The controls only ask for the view; the grants run when the ad service reports it
// displayed.

#include "caseflow/krimble_manager.h"

#include "customers/customer_manager.h"
#include "object_switch.h"
#include "office/unlock_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"
#include "prize_tool.h"
#include "services/ads_manager_krimble.h"
#include "services/reward_routes.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

#include <algorithm>
#include <climits>
#include <string>

namespace krimble {
namespace {

// Child of a tool button that marks the tool won as the prize item.
constexpr int kPrizeMark = 5;

using caseflow_detail::SetActive;

void RequestView(std::string_view route) {
    if (!AdsManagerKrimble::Instance) {
        Log::Error("rewarded view \"{}\": no ad service; nothing requested", route);
        return;
    }
    AdsManagerKrimble::Instance->ShowRewarded(std::string(route), 0);
}

Transform* ChildOrNull(Transform* t, int i) { return t && i >= 0 && i < t->childCount() ? t->GetChild(i) : nullptr; }

}  // namespace

int LowestLockedTool() {
    for (int i = 0; i < static_cast<int>(kToolCount); ++i)
        if (GameConst::isUnlocked(i) == 0) return i;
    return -1;
}

void KrimbleManager::AcceptOzelGorev() { RequestView(reward_route::kSpecialDuty); }

void KrimbleManager::AcceptOzelGorevAfterRW() {
    KeyValueStore::Batch accepted;
    if (Transform* firstChild = panels.game ? ChildOrNull(panels.game->transform(), 0) : nullptr)
        firstChild->gameObject->SetActive(false);
    isOzelGorev = true;
    if (RagdollManager::instance) RagdollManager::instance->SetMyRagdoll(1);
    // The offer's full-screen card would otherwise cover the interrogation it has just started
    // and swallow every touch; the accept control cannot close it, since a view that is never
    // displayed must leave the offer open.
    SetActive(panels.ozelGorevPanel, false);
    GameConst::ozelGorevAktif = 0;
    // The way into the interrogation (the fade, the camera) is for the player to see.
    AdsManagerKrimble::WhenAdClosed([] {
        if (instance) instance->StartSequence(instance->AfterStartGame());
    });
}

// The dialog's owner is looked up when the customer sits down: the walk-in outlives this call.
void KrimbleManager::CloseOzelGorev() {
    GameConst::ozelGorevAktif = 0;
    if (!musteriManager) return;
    SetActive(musteriManager->customerObject, true);
    musteriManager->GetCustomer([] {
        if (UnlockManager::_instance) UnlockManager::_instance->ShowDialog();
    });
}

// The offer stays until its view is displayed: without a video the player keeps it.
void KrimbleManager::GetPrizeItemBT() { RequestView(reward_route::kGetPrizeItem); }

void KrimbleManager::OnGetPrizeItemSuccess() {
    SetActive(panels.prizeItem, false);
    const int tool = LowestLockedTool();
    if (tool < 0) return;
    // The tool and its selection are one grant: stored together or not at all.
    KeyValueStore::Batch grant;
    GameConst::SetUnlocked(tool, 1);
    GameConst::gunIndex = tool;
    TouchManager* touch = TouchManager::instance;
    if (!touch) return;
    if (Transform* mark = ChildOrNull(ChildOrNull(touch->aracBtParent, tool), kPrizeMark)) mark->gameObject->SetActive(true);
    touch->SetSilah(tool);
}

void KrimbleManager::ClosePrizeITEMPanel() {
    if (panels.prizeItem) {
        panels.prizeItem->SetActive(false);
        if (Transform* card = ChildOrNull(panels.prizeItem->transform(), 0)) card->SetLocalScale(Vector3(1.f));
    }
    const int tool = LowestLockedTool();
    if (tool < 0) return;
    KeyValueStore::Batch offer;
    GameConst::SetUnlocked(tool, 0);
    if (TouchManager::instance) TouchManager::instance->SetSilah();
}

// The offer stays until its view is displayed: without a video the player keeps it.
void KrimbleManager::FreeCoinBt() { RequestView(reward_route::kFreeCoin); }

void KrimbleManager::AfterFreeCoinADS() {
    SetActive(freeCoinObj, false);
    // Widened and capped: a stored balance near the top must not wrap around.
    const long long coins = static_cast<long long>(GameConst::coin) + kFreeCoins;
    GameConst::coin = static_cast<int>(std::min<long long>(coins, INT_MAX));
    // The coins count up where the player sees them.
    AdsManagerKrimble::WhenAdClosed([] {
        if (instance) instance->UpdateCoinTexts();
    });
}

}  // namespace krimble
