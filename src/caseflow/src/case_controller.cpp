#include "caseflow/krimble_manager.h"

#include "customers/customer_manager.h"
#include "effects/fade_cam_effect.h"
#include "effects/game_sounds.h"
#include "object_switch.h"
#include "office/unlock_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/manager_slot.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"
#include "services/orv_analytics.h"
#include "suspect/touch_manager.h"

namespace krimble {
namespace {

using caseflow_detail::SetActive;

// A stored tool that is not one of the player's own tools (a damaged or older store) reads as
// the finger: choosing it would change nothing, and the tool bar would stay hidden for the case.
void TakeStoredTool() {
    if (!TouchManager::instance) return;
    const int stored = GameConst::gunIndex;
    const bool owned = stored >= 0 && stored < static_cast<int>(kToolCount) && GameConst::isUnlocked(stored) == 2;
    TouchManager::instance->SetSilah(owned ? stored : static_cast<int>(SILAH::PARMAK));
}

}  // namespace

// The completion handler is subscribed here, at creation, because every other subscriber
// subscribes before its first frame: so it always runs first.
void KrimbleManager::Awake() {
    PublishSlot(instance, *this);
    onCompleteKrimble += [this] { GameComplete(); };
    sliderDeger = 0.122f;
}

// A load during the tutorial's moment ends the sequence that would have let time go again.
void KrimbleManager::OnDestroy() {
    Time::Release(kTutorialHold);
    ClearSlot(instance, *this);
}

void KrimbleManager::Start() {
    if (GameConst::firstGame != 0) {
        // The draw happens only from level 4 on, so lower levels leave the random sequence alone.
        if (GameConst::level > 3 && Random::value() < 0.4f) SetActive(freeCoinObj, true);
        SetActive(panels.firstpanel, false);
        SetActive(panels.main, true);
        SetActive(panels.game, false);
        Audio::PlayMusic(game_sounds::kOfficeMusic);
    } else {
        SetActive(menuLight, false);
        SetActive(gameLight, true);
        BringCustomer();
        TakeGameCameraPose();
        SetActive(panels.main, false);
        SetActive(panels.game, false);
        SetActive(panels.firstpanel, true);
        if (firstPanelSoruText) firstPanelSoruText->text = GameConst::currentProblem;
        isGameStarted = true;
        TakeStoredTool();
        Audio::PlayMusic(game_sounds::kInterrogationMusic);
    }
    CreditUnpaidFee();
    UpdateCoinTexts();
}

// Only the tap that brings a customer (or opens the special mission's offer) starts a level: a
// customer already on the way is this load's one customer, and further taps change nothing.
void KrimbleManager::NextTask() {
    if (GameConst::ozelGorevAktif == 1) {
        if (panels.ozelGorevPanel && panels.ozelGorevPanel->activeSelf()) return;
        OrvAnalytics::OnGameStart();
        if (musteriManager) musteriManager->GetOzelMusteri();
        SetActive(panels.ozelGorevPanel, true);
        return;
    }
    if (musteriManager && musteriManager->_isStarted) return;
    OrvAnalytics::OnGameStart();
    BringCustomer();
}

void KrimbleManager::StartGame() { StartSequence(AfterStartGame()); }

Sequence KrimbleManager::AfterStartGame() {
    SetActive(menuLight, false);
    SetActive(gameLight, true);
    GameConst::firstGame = 1;
    Audio::PlayMusic(game_sounds::kInterrogationMusic);
    if (FadeCamEffect::instance) FadeCamEffect::instance->FadeEffectStart([] {});
    TakeGameCameraPose();
    SetActive(panels.main, false);
    co_await Wait(0.5f);

    SetActive(panels.game, true);
    isGameStarted = true;
    TakeStoredTool();
    if (GameConst::showItemPrize()) SetActive(panels.prizeItem, true);
}

void KrimbleManager::TakeGameCameraPose() {
    if (!mainMenuCamera || !gameCamera) return;
    mainMenuCamera->transform()->SetPosition(gameCamera->transform()->position());
    mainMenuCamera->transform()->SetRotation(gameCamera->transform()->rotation());
}

// The dialog's owner is looked up when the customer sits down, not now: the callback may
// outlive this call by the whole walk-in.
void KrimbleManager::BringCustomer() {
    if (!musteriManager) return;
    SetActive(musteriManager->customerObject, true);
    musteriManager->GetCustomer([] {
        if (UnlockManager::_instance) UnlockManager::_instance->ShowDialog();
    });
}

}  // namespace krimble
