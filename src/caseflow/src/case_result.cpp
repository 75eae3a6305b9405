// The end of a case: the hints move onto the password panel and the puzzle opens; the verdict's
// win or fail sequence updates the progress; the result panel's controls pay and reload.

#include "caseflow/krimble_manager.h"

#include "object_switch.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "progress/game_const.h"
#include "puzzle/eastage.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"
#include "services/reward_routes.h"

#include <climits>
#include <string>

namespace krimble {
namespace {

using caseflow_detail::SetActive;

bool SpecialMissionLevel(int level) { return level == 1 || level == 5 || level == 10; }

// A win or a skip finishes the case for the progress: the special mission may become pending
// (judged on the level before it rises), and the rotation moves on by one case. All of it is one
// transaction, so that a kill never leaves the level raised without the rotation.
void CountFinishedCase() {
    KeyValueStore::Batch finished;
    if (SpecialMissionLevel(GameConst::level)) GameConst::ozelGorevAktif = 1;
    GameConst::level += 1;
    GameConst::toplamOyun += 1;
    GameConst::davaIndex += 1;
}

void SetNumber(Text* label, long long value) {
    if (label) label->text = std::to_string(value);
}

AdsManagerKrimble* Ads() {
    if (!AdsManagerKrimble::Instance) Log::Error("KrimbleManager: no ad service in the scene");
    return AdsManagerKrimble::Instance;
}

}  // namespace

void KrimbleManager::GameComplete() {
    isGameStarted = false;
    StartSequence(AfterGameComplete());
}

Sequence KrimbleManager::AfterGameComplete() {
    isGameStarted = false;
    GameConst::firstGame = 1;
    co_await Wait(2.f);

    isGameStarted = false;
    SetActive(panels.game, false);
    SetActive(gameCamera, false);
    SetActive(panels.password, true);

    Transform* slots = panels.password && panels.password->transform()->childCount() > 0
                           ? panels.password->transform()->GetChild(0)
                           : nullptr;
    // The slots were laid out while the panel was hidden only if it had been shown before.
    UI::Layout();
    for (std::size_t i = 0; i < ipucuTempList.size(); ++i) {
        Transform* hint = ipucuTempList[i];
        if (!hint) continue;
        if (!slots || static_cast<int>(i) >= slots->childCount()) {
            Log::Error("KrimbleManager: no password slot for hint {}", i);
            continue;
        }
        Transform* slot = slots->GetChild(static_cast<int>(i));
        hint->gameObject->SetActive(true);
        hint->SetParent(slots, true);
        Tween::Move(hint, slot->position(), 1.f);
        Tween::LocalRotate(hint, EulerAngles(slot->localRotation()), 1.f);
    }

    if (isOzelGorev) {
        if (!ipucuTempList.empty() && ipucuTempList[0]) ipucuTempList[0]->gameObject->SetActive(false);
        StartSequence(WIN());
    } else if (Eastage::instance) {
        Eastage::instance->ModController();
    } else {
        Log::Error("KrimbleManager: no puzzle stage to open");
    }
}

Sequence KrimbleManager::WIN() {
    OrvAnalytics::OnGameSuccess(0);
    {
        // The fee is stored with the win: a player who quits (or is killed) on the result
        // screen gets it at the next start instead of losing it.
        KeyValueStore::Batch win;
        CountFinishedCase();
        GameConst::unpaidFee = GameConst::currentMusteriFiyat;
    }
    for (Transform* hint : ipucuTempList)
        if (hint) Tween::MoveY(hint, 1000.f, Random::Range(0.5f, 1.f)).SetRelative();
    UpdateCoinTexts();
    if (endConfetti) endConfetti->Play();
    co_await Wait(2.f);

    SetActive(panels.password, false);
    SetActive(panels.win, true);
    Audio::Play("win_sting");
    co_await Wait(1.f);

    const long long fee = GameConst::currentMusteriFiyat;
    SetNumber(kazancText, fee);
    SetNumber(kazancEkstraText, 5 * fee);
    SetNumber(paraText, fee);
}

Sequence KrimbleManager::FAIL() {
    OrvAnalytics::OnGameOver(0);
    GameConst::toplamOyun += 1;
    for (Transform* hint : ipucuTempList)
        if (hint) Tween::MoveY(hint, 1000.f, Random::Range(0.5f, 1.f)).SetRelative();
    UpdateCoinTexts();
    co_await Wait(1.f);

    SetActive(panels.password, false);
    SetActive(panels.fail, true);
    Audio::Play("fail_sting");
}

// The result panel is used once: a second press, or a press after the fee was paid, would pay
// the case again while the reload is on its way.
void KrimbleManager::GetBt(bool _win) {
    if (resultTaken_) return;
    resultTaken_ = true;
    if (AdsManagerKrimble* ads = Ads()) ads->ShowIntersitial();
    if (_win) StartSequence(AfterGetBt(true));
    else AdsManagerKrimble::WhenAdClosed([] { SceneManager::ReloadActive(); });
}

Sequence KrimbleManager::AfterGetBt(bool _win) {
    if (_win) CreditFee();
    // The interstitial the press asked for plays first; the fee counts up once it has closed.
    while (AdsManagerKrimble::FullScreenAdUp()) co_await NextFrame();
    UpdateCoinTexts();
    co_await Wait(2.f);
    SceneManager::ReloadActive();
}

void KrimbleManager::CreditFee() {
    if (feePaid_) return;
    feePaid_ = true;
    // A five-fold view still on its way would pay the same case again when it is displayed.
    if (AdsManagerKrimble* ads = AdsManagerKrimble::Instance; ads && ads->currentRw == reward_route::kX5)
        ads->currentRw.clear();
    const long long coins = static_cast<long long>(GameConst::coin) + GameConst::currentMusteriFiyat;
    KeyValueStore::Batch collect;
    GameConst::coin = static_cast<int>(coins > INT_MAX ? INT_MAX : coins);
    GameConst::unpaidFee = 0;
}

void KrimbleManager::CreditUnpaidFee() {
    const int fee = GameConst::unpaidFee;
    if (fee == 0) return;
    KeyValueStore::Batch pay;
    // Only a fee can be owed; anything else under the key is cleared without paying.
    if (fee > 0) {
        const long long coins = static_cast<long long>(GameConst::coin) + fee;
        GameConst::coin = static_cast<int>(coins > INT_MAX ? INT_MAX : coins);
    }
    GameConst::unpaidFee = 0;
}

// The five-fold view pays and reloads in the same frame as its display (the ad service's grant,
// then the end-of-frame load), so no control can follow it; only the order collect-then-view
// needs a guard here.
void KrimbleManager::X5Bt(bool) {
    if (resultTaken_ || feePaid_) return;
    if (AdsManagerKrimble* ads = Ads()) ads->ShowRewarded(std::string(reward_route::kX5), 0);
}

void KrimbleManager::SkipCaseBT() {
    if (resultTaken_) return;
    if (AdsManagerKrimble* ads = Ads()) ads->ShowRewarded(std::string(reward_route::kSkipCase), 0);
}

// The case is counted at the grant; the next case comes once the ad has closed, and meanwhile
// the panel under the ad takes no second result.
void KrimbleManager::SkipCaseAfterRW() {
    resultTaken_ = true;
    CountFinishedCase();
    AdsManagerKrimble::WhenAdClosed([] { SceneManager::ReloadActive(); });
}

}  // namespace krimble
