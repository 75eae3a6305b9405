// The bot's play of one case. Each frame it looks at what the game shows (the bound controls
// that are active, the meters, the puzzle's flags) and does at most one thing with the pointer,
// so that every effect goes through the same input path a player's finger takes.

#include "autoplay.h"

#include "caseflow/krimble_manager.h"
#include "office/unlock_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input_module.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "progress/game_const.h"
#include "puzzle/eastage.h"
#include "runner_pointing.h"

#include <fmt/format.h>

#include <utility>

namespace krimble {
namespace {

constexpr const char* kZones[] = {"KAFA_SAG_UST", "KAFA_SOL_UST", "KAFA_SAG_ALT",
                                  "KAFA_SOL_ALT", "GOVDE_SAG_UST", "GOVDE_SOL_UST"};
/// The restraint meter overflows at 1; releasing at 0.9 leaves two frames of margin at the
/// meter's rise of about 0.5 a second.
constexpr float kReleaseAt = 0.9f;
constexpr float kResumeAt = 0.05f;
/// After NextTask: the customer walks in before the problem dialog offers the case.
constexpr double kCustomerWalk = 2.5;
constexpr double kDialogWait = 15;
constexpr double kFollowEvery = 0.25;
constexpr double kDeadPress = 1.0;
/// With nothing to press, the controls are looked for again after this long (each look walks
/// the scene once per control).
constexpr double kLookAgain = 0.25;
/// An offer is asked for this often in a case, this long apart, before it is turned down: long
/// enough for a slow network to have an ad ready by the last press.
constexpr int kOfferPresses = 3;
constexpr double kOfferWait = 4;

}  // namespace

const char* OutcomeName(CaseOutcome o) {
    switch (o) {
        case CaseOutcome::WON: return "won";
        case CaseOutcome::LOST: return "lost";
        case CaseOutcome::SKIPPED: return "skipped";
    }
    return "?";
}

Autoplay::Autoplay(GameHost& host, AutoplayOptions options) : host_(host), options_(std::move(options)) {
    if (options_.ledgerPath.empty()) return;
    ledger_ = std::fopen(options_.ledgerPath.c_str(), "a");
    if (!ledger_) {
        Log::Error("autoplay: cannot write the ledger {}", options_.ledgerPath);
        return;
    }
    seenCoin_ = GameConst::coin;
    seenUnpaid_ = GameConst::unpaidFee;
    Ledger(fmt::format("start coin={} unpaid={} level={}", seenCoin_, seenUnpaid_, static_cast<int>(GameConst::level)));
}

Autoplay::~Autoplay() {
    if (ledger_) std::fclose(ledger_);
}

void Autoplay::Ledger(const std::string& line) {
    if (!ledger_) return;
    std::fputs((line + "\n").c_str(), ledger_);
    std::fflush(ledger_);
}

void Autoplay::ExpectCoins(const char* method) {
    if (!ledger_) return;
    const std::string m = method;
    KrimbleManager* km = KrimbleManager::instance;
    const long long fee = GameConst::currentMusteriFiyat;
    long long coins = 0;
    if (m == "GetBt" && km && km->panels.win && km->panels.win->activeInHierarchy()) {
        pending_ = "collect";
        coins = fee;
    } else if (m == "X5Bt") {
        pending_ = "x5";
        coins = 5 * fee;
    } else if (m == "FreeCoinBt") {
        pending_ = "freecoin";
        coins = KrimbleManager::kFreeCoins;
    } else if (UnlockManager* shop = UnlockManager::_instance; shop && m.rfind("UnlockNext", 0) == 0) {
        const bool furniture = m == "UnlockNextFurniture", decor = m == "UnlockNextDecor";
        const std::vector<float>& prices = furniture ? shop->furnishingsPrices : decor ? shop->decorPrices : shop->torturePrices;
        const std::vector<float>& ads = furniture ? shop->furnishingsPricesADS : decor ? shop->decorPricesADS : shop->torturePricesADS;
        const auto next = static_cast<std::size_t>((furniture ? shop->furnishingIndex : decor ? shop->decorIndex : shop->tortureIndex) + 1);
        // An item sold for a view moves no coins.
        if (next >= prices.size() || (next < ads.size() && ads[next] == 1.f)) return;
        pending_ = "buy";
        coins = -static_cast<long long>(prices[next]);
    } else {
        return;
    }
    pendingCoins_ = static_cast<int>(coins);
    Ledger(fmt::format("press {} expect={}", pending_, pendingCoins_));
}

void Autoplay::WatchCoins() {
    if (!ledger_) return;
    const int coin = GameConst::coin, unpaid = GameConst::unpaidFee;
    if (coin != seenCoin_) {
        const int moved = coin - seenCoin_;
        std::string cause = "unexplained";
        if (!pending_.empty() && moved == pendingCoins_) cause = pending_;
        else if (seenUnpaid_ > 0 && unpaid == 0 && moved == seenUnpaid_) cause = fmt::format("start unpaid={}", seenUnpaid_);
        Ledger(fmt::format("coins {} via {} coin={}", moved, cause, coin));
        pending_.clear();
    }
    seenCoin_ = coin;
    seenUnpaid_ = unpaid;
}

bool Autoplay::Press(float x, float y) {
    auto& input = host_.engine()->Module<InputModule>();
    input.PointerDown(x, y);
    Frame();
    input.PointerUp(x, y);
    return true;
}

bool Autoplay::TryOffer(const char* method) {
    if (!options_.takeOffers) return false;
    int& presses = offerPresses_[method];
    if (presses >= kOfferPresses || !PressBound("KrimbleManager", method, kOfferWait)) return false;
    ++presses;
    return true;
}

bool Autoplay::PressBound(const char* type, const char* method, double pause) {
    float x = 0, y = 0;
    if (!PointOfBound(*host_.engine(), type, method, x, y, &pointing_).empty()) return false;
    ExpectCoins(method);
    Press(x, y);
    nextAction_ = simSeconds_ + pause;
    return true;
}

void Autoplay::Frame() {
    host_.engine()->Tick(options_.frameSeconds);
    simSeconds_ += options_.frameSeconds;
    WatchCoins();
}

std::string Autoplay::Kind() const {
    switch (GameConst::mod) {
        case MOD::SELECT: return "question";
        case MOD::CASE: return "case";
        case MOD::ELECTRONIC: break;
    }
    if (!GameConst::instance) return "device";
    switch (GameConst::instance->CurrentElectronicProblem().category) {
        case ELECTRONIC_CATEGORY::PHONE: return "phone";
        case ELECTRONIC_CATEGORY::COMPUTER: return "computer";
        case ELECTRONIC_CATEGORY::BICYCLE: return "bicycle";
        case ELECTRONIC_CATEGORY::CABINET: return "cabinet";
    }
    return "device";
}

// Work one zone until the restraint meter nears overflow, rest until it has fallen, then the
// next zone. A confession ignores new presses, so the finger is lifted while it plays.
void Autoplay::Work() {
    KrimbleManager* km = KrimbleManager::instance;
    auto& input = host_.engine()->Module<InputModule>();
    waitingOn_ = "interrogation";
    if (km->touchOff || km->fail) {
        if (fingerDown_) input.PointerUp();
        fingerDown_ = false;
        return;
    }
    if (fingerDown_) {
        // A press that works nothing (it landed on a control, or the zone moved away before the
        // step read it) is lifted and made again on the next zone.
        if (!km->isTorture && simSeconds_ - fingerDownAt_ > kDeadPress) {
            input.PointerUp();
            fingerDown_ = false;
            zone_ = (zone_ + 1) % 6;
            return;
        }
        if (km->tortureDeger >= kReleaseAt) {
            input.PointerUp();
            fingerDown_ = false;
            resting_ = true;
            zone_ = (zone_ + 1) % 6;
            return;
        }
        // The body moves under the finger: follow the zone, with the small rub of a real drag.
        // Finding a zone walks the whole scene, so the finger follows it a few times a second.
        if (simSeconds_ < nextFollow_) return;
        nextFollow_ = simSeconds_ + kFollowEvery;
        float x = 0, y = 0;
        if (PointOfZone(*host_.engine(), kZones[zone_], x, y, &pointing_).empty()) {
            wiggle_ = -wiggle_;
            input.PointerMove(x + wiggle_, y);
        }
        return;
    }
    if (resting_ && km->tortureDeger > kResumeAt) return;
    resting_ = false;
    float x = 0, y = 0;
    if (!PointOfZone(*host_.engine(), kZones[zone_], x, y, &pointing_).empty()) {
        zone_ = (zone_ + 1) % 6;
        return;
    }
    input.PointerDown(x, y);
    fingerDown_ = true;
    fingerDownAt_ = simSeconds_;
}

// A case is taken from the customer's problem dialog once the customer is in (the first case
// has its own panel and customer walk).
bool Autoplay::CaseOffered() {
    KrimbleManager* km = KrimbleManager::instance;
    if (km && km->panels.firstpanel && km->panels.firstpanel->activeInHierarchy()) return true;
    if (!customerCalled_) return false;
    UnlockManager* shop = UnlockManager::_instance;
    const bool dialog = shop && shop->dialogBackGround && shop->dialogBackGround->gameObject()->activeInHierarchy();
    // After a long wait any control that starts the case is tried, so that a missing dialog
    // shows in the report as the step the case was stuck at.
    const bool offered = dialog || simSeconds_ - customerCalledAt_ > kDialogWait;
    if (!offered) waitingOn_ = "problem dialog";
    return offered;
}

bool Autoplay::CallCustomer() {
    if (!PressBound("KrimbleManager", "NextTask", kCustomerWalk)) return false;
    customerCalled_ = true;
    customerCalledAt_ = simSeconds_;
    return true;
}

// The shop at the menu: to the upgrade view, one press of each affordable line, back.
bool Autoplay::ShopStep() {
    UnlockManager* shop = UnlockManager::_instance;
    if (!options_.buyUpgrades || shopDone_ || !shop) return false;
    auto affordable = [&](const std::vector<float>& prices, int index) {
        const auto next = static_cast<std::size_t>(index + 1);
        return next < prices.size() && prices[next] <= static_cast<float>(static_cast<int>(GameConst::coin));
    };
    const bool lines[3] = {affordable(shop->furnishingsPrices, shop->furnishingIndex),
                           affordable(shop->decorPrices, shop->decorIndex),
                           affordable(shop->torturePrices, shop->tortureIndex)};
    static constexpr const char* kBuy[3] = {"UnlockNextFurniture", "UnlockNextDecor", "UnlockNextTortune"};
    if (shopStep_ == 0) {
        if (!lines[0] && !lines[1] && !lines[2]) return false;
        if (!PressBound("UnlockManager", "ClosePeople")) return false;
        shopStep_ = 1;
        nextAction_ = simSeconds_ + 2;  // the camera glides to the shop
        waitingOn_ = "shop";
        return true;
    }
    if (shopStep_ <= 3) {
        const int line = shopStep_ - 1;
        ++shopStep_;
        if (lines[line]) PressBound("UnlockManager", kBuy[line]);
        nextAction_ = simSeconds_ + 1;
        return true;
    }
    shopDone_ = true;
    PressBound("UnlockManager", "OpenPeople");
    nextAction_ = simSeconds_ + 2;
    return true;
}

CaseRecord Autoplay::PlayCase() {
    if (!host_.engine()) host_.Launch();
    Engine& e = *host_.engine();
    const int loads = e.sceneLoads();
    const int levelBefore = GameConst::level, playedBefore = GameConst::toplamOyun;
    caseStart_ = simSeconds_;
    nextAction_ = simSeconds_ + 1;
    fingerDown_ = resting_ = shopDone_ = customerCalled_ = false;
    digitsTyped_ = 0;
    lastKeyPressAt_ = -1;
    missedPresses_ = 0;
    shopStep_ = 0;
    offerPresses_.clear();
    waitingOn_ = "menu";
    kind_.clear();
    CaseRecord record;
    record.number = ++cases_;

    bool skipped = false;
    while (e.sceneLoads() == loads) {
        if (simSeconds_ - caseStart_ > options_.caseLimitSeconds) {
            skipped = true;
            if (fingerDown_) e.Module<InputModule>().PointerUp();
            SceneManager::ReloadActive();
            Frame();
            break;
        }
        KrimbleManager* km = KrimbleManager::instance;
        const bool prizeOffer = km && km->panels.prizeItem && km->panels.prizeItem->activeInHierarchy();
        if (km && km->isGameStarted && !km->fail && km->sliderAsamaIndex < 3 && !prizeOffer && km->panels.game &&
            km->panels.game->activeInHierarchy()) {
            if (kind_.empty()) kind_ = Kind();
            Work();
        } else {
            if (fingerDown_) e.Module<InputModule>().PointerUp();
            fingerDown_ = false;
            const bool result = (km && km->panels.win && km->panels.win->activeInHierarchy()) ||
                                (km && km->panels.fail && km->panels.fail->activeInHierarchy());
            if (!result && Eastage::instance && (Eastage::instance->IsOnce || Eastage::instance->IsEnterButton ||
                                      (GameConst::mod == MOD::SELECT && km && km->sliderAsamaIndex >= 3)))
                Puzzle();
            if (simSeconds_ >= nextAction_) {
                // An offer whose view never comes is turned down like a declined one.
                const bool acted =
                    TryOffer("X5Bt") || PressBound("KrimbleManager", "GetBt") || TryOffer("AcceptOzelGorev") ||
                    TryOffer("GetPrizeItemBT") || TryOffer("FreeCoinBt") ||
                    PressBound("KrimbleManager", "CloseOzelGorev") ||
                    PressBound("KrimbleManager", "ClosePrizeITEMPanel") ||
                    (CaseOffered() && PressBound("KrimbleManager", "StartGame")) ||
                    (!customerCalled_ && (ShopStep() || CallCustomer()));
                if (!acted) nextAction_ = simSeconds_ + kLookAgain;
                if (acted && waitingOn_ == "menu" && km && km->isGameStarted) waitingOn_ = "interrogation";
            }
        }
        Frame();
    }

    record.kind = kind_;
    const int level = GameConst::level, played = GameConst::toplamOyun;
    if (skipped) {
        record.outcome = CaseOutcome::SKIPPED;
        record.stuckAt = waitingOn_;
    } else if (level > levelBefore) {
        record.outcome = CaseOutcome::WON;
    } else if (played > playedBefore) {
        record.outcome = CaseOutcome::LOST;
    } else {
        record.outcome = CaseOutcome::SKIPPED;
        record.stuckAt = "reload without a result";
    }
    record.simSeconds = simSeconds_ - caseStart_;
    record.coin = GameConst::coin;
    record.level = level;
    record.furnishing = KeyValueStore::Default().Get("furnishingindex");
    record.decor = KeyValueStore::Default().Get("decorindex");
    record.torture = KeyValueStore::Default().Get("tortureindex");
    return record;
}

}  // namespace krimble
