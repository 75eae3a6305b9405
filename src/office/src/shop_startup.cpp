// Creation, the first frame and the per-frame test aids of the upgrade shop.

#include "upgrade_line.h"
#include "platform/core/engine.h"
#include "platform/core/manager_slot.h"
#include "platform/input/input.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"

#include <algorithm>
#include <limits>
#include <string>

namespace krimble {

void UnlockManager::Awake() { PublishSlot(_instance, *this); }

void UnlockManager::OnDestroy() {
    ClearSlot(_instance, *this);
}

void UnlockManager::Start() {
    for (int i = 0; i < kUpgradeLines; ++i) {
        UpgradeLine line = LineOf(*this, i);
        line.level = ReadStoredLevel(line);
        const int next = line.level + 1;
        // Counts the loads in a row at which the next item was ad-only; from the second such
        // load on it is sold for coins until the scene loads again.
        const bool offeredForAd = line.HasNext() && line.AdOnly(next);
        if (offeredForAd) line.adCounter += 1;  // saturates: a stored count may be at the top
        else line.adCounter = 0;
        if (line.adCounter > 1) line.ads[static_cast<std::size_t>(next)] = 0.f;
    }
    PrefChecks();
    OpenPeople(false);
}

void UnlockManager::PrefChecks() {
    KeyValueStore& store = KeyValueStore::Default();
    for (int i = 0; i < kUpgradeLines; ++i) {
        UpgradeLine line = LineOf(*this, i);
        if (store.Has(line.key)) {
            line.level = ReadStoredLevel(line);
        } else {
            line.level = 0;
            store.Set(line.key, 0);
        }
    }
    OpenReleatedObjects();
}

namespace {

constexpr int kTestKeyCoins = 50;

// The test keys' balance stays a balance: never below nothing, never past the largest count.
int AddCoinsWithin(int coins, int delta) {
    const long long sum = static_cast<long long>(coins) + delta;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void UnlockManager::Update() {
    if (denemelikcointext) denemelikcointext->text = std::to_string(static_cast<int>(GameConst::coin));
    // The developer's coin keys work in the shop's upgrade view only, where the prices are; a
    // keyboard at the interrogation or the office view leaves the coins alone.
    if (!upgradePanel || !upgradePanel->activeInHierarchy()) return;
    if (Input::GetKeyDown('i')) {
        GameConst::coin = AddCoinsWithin(GameConst::coin, kTestKeyCoins);
        SetCanvas();
    }
    if (Input::GetKeyDown('d')) {
        GameConst::coin = AddCoinsWithin(GameConst::coin, -kTestKeyCoins);
        SetCanvas();
    }
}

std::function<void()> UnlockManager::WhileAlive(std::function<void()> f) {
    Engine* engine = &gameObject()->engine();
    const std::uint64_t id = gameObject()->id();
    return [engine, id, self = this, f = std::move(f)] {
        if (engine->IsAlive(id) && !self->IsDestroyed() && f) f();
    };
}

}  // namespace krimble
