// Buying the next item of a line, for coins or through a rewarded view: the request is tested,
// the camera turns to the line's view while the line jolts, and the item is granted when the
// camera arrives.

#include "caseflow/krimble_manager.h"
#include "office/camera_script.h"
#include "office/free_cam_upgrade.h"
#include "upgrade_line.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"
#include "progress/game_const.h"
#include "services/ads_manager_krimble.h"

#include <string>

namespace krimble {
namespace {

constexpr float kPurchaseSeconds = 0.3f;

void PlayEffects(GameObject* parent) {
    if (!parent) return;
    for (Transform* c : parent->transform()->children())
        if (auto* ps = c->gameObject->GetComponent<ParticleSystem>()) ps->Play();
}

}  // namespace

void UnlockManager::UnlockNextFurniture() { RequestPurchase(kFurnitureLine); }
void UnlockManager::UnlockNextDecor() { RequestPurchase(kDecorLine); }
void UnlockManager::UnlockNextTortune() { RequestPurchase(kTortureLine); }

void UnlockManager::RequestPurchase(int line) {
    // One purchase per line at a time: a second press during the animation would otherwise be
    // tested against the old level and grant, or request a view for, the same item twice.
    if (purchasing_[static_cast<std::size_t>(line)]) return;
    UpgradeLine l = LineOf(*this, line);
    // The flag is only as fresh as the last panel refresh; the level itself decides as well.
    if (l.maxFlag || !l.HasNext()) return;
    const int next = l.level + 1;
    if (l.AdOnly(next)) {
        if (AdsManagerKrimble::Instance) AdsManagerKrimble::Instance->ShowRewarded(std::string(l.route), 0);
        else Log::Error("UnlockManager: no ad service for \"{}\"", l.route);
        return;
    }
    const float price = l.Price(next);
    int reserved = 0;
    for (int r : reservedCoins_) reserved += r;
    if (price > static_cast<float>(static_cast<int>(GameConst::coin) - reserved)) return;
    reservedCoins_[static_cast<std::size_t>(line)] = static_cast<int>(price);
    RunPurchase(line, true);
}

void UnlockManager::UpgradeAfterADS(int _index) {
    if (_index < 0 || _index >= kUpgradeLines) return;
    if (purchasing_[static_cast<std::size_t>(_index)]) return;
    // A view requested for an item that has since been granted must not push the level past
    // the line's last item.
    UpgradeLine l = LineOf(*this, _index);
    if (!l.HasNext()) return;
    {
        // The item is what the player watched for: stored now, whatever happens while the ad
        // plays; the purchase is shown when it has closed, not behind it.
        KeyValueStore::Batch grant;
        l.level = l.level + 1;
        KeyValueStore::Default().Set(l.key, l.level);
    }
    purchasing_[static_cast<std::size_t>(_index)] = true;
    // The camera turns to the line only while the player is still in the upgrade view: a view that
    // ends after they have left (a slow one) must not take the camera away from what they do now.
    AdsManagerKrimble::WhenAdClosed(WhileAlive([this, _index] {
        if (inUpgradeView_) RunPurchase(_index, false, true);
        else CompletePurchase(_index, false, true);
    }));
}

void UnlockManager::RunPurchase(int line, bool forCoins, bool stored) {
    purchasing_[static_cast<std::size_t>(line)] = true;
    UpgradeLine l = LineOf(*this, line);
    CameraScript* views = MenuCameraScript();
    Transform* view = !views ? nullptr
                      : line == kTortureLine ? views->camposes.upgradetorture
                                             : views->camposes.upgradedecorfurniture;
    auto complete = WhileAlive([this, line, forCoins, stored] { CompletePurchase(line, forCoins, stored); });
    if (!view) {
        Log::Error("UnlockManager: the main-menu camera has no {} view; the item is granted without the camera move",
                   l.name);
        complete();
        return;
    }
    Transform* cam = views->transform();
    views->targeT = view;
    Tween::Rotate(cam, view->localEulerAngles(), kPurchaseSeconds);
    if (l.punch) Tween::PunchScale(l.punch->transform(), Vector3(0.05f), kPurchaseSeconds, 0, 0.05f);
    FreeCamUpgrade::canrotate = false;
    Tween::Move(cam, view->position(), kPurchaseSeconds).OnComplete(complete);
}

void UnlockManager::CompletePurchase(int line, bool forCoins, bool stored) {
    const auto slot = static_cast<std::size_t>(line);
    purchasing_[slot] = false;
    const int charge = reservedCoins_[slot];
    reservedCoins_[slot] = 0;
    FreeCamUpgrade::canrotate = true;
    UpgradeLine l = LineOf(*this, line);
    if (!stored) {
        if (!l.HasNext()) return;
        // The coins and the item are one transaction: a kill never takes the one without the other.
        KeyValueStore::Batch purchase;
        // The price as tested at the request, truncated: 12.5 charges 12.
        if (forCoins) GameConst::coin -= charge;
        l.level = l.level + 1;
        KeyValueStore::Default().Set(l.key, l.level);
    }
    Audio::Play("purchase_pop");
    ShowLevelItems(line);
    SetCanvas();
    Invoke(l.effectMethod, 0.2f);
}

void UnlockManager::GetMasaEfekt() { PlayEffects(masaUpgradeEffectParent); }
void UnlockManager::GetDekorEfekt() { PlayEffects(dekorUpgradeEffectParent); }
void UnlockManager::GetISkenceEfekt() { PlayEffects(iskenceUpgradeEffectParent); }

}  // namespace krimble
