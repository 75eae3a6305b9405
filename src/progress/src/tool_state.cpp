#include "progress/game_const.h"

#include "platform/core/transform.h"
#include "platform/store/key_value_store.h"
#include "suspect/touch_manager.h"

#include <string>

namespace krimble {
namespace {

// The tool's digits follow the prefix directly: tool 3 is "gunUnlocked3".
std::string OwnedKey(int tool) { return "gunUnlocked" + std::to_string(tool); }
std::string OfferedKey(int tool) { return "gunRewarded" + std::to_string(tool); }

bool IsPrizeLevel(int level) {
    switch (level) {
        case 1: case 3: case 5: case 8: case 10: case 13: case 15: case 18:
            return true;
        default:
            return false;
    }
}

}  // namespace

int GameConst::isUnlocked(int _index) {
    if (_index == 0) return 2;
    const KeyValueStore& store = KeyValueStore::Default();
    if (store.Get(OwnedKey(_index), 0) == 1) return 2;
    if (store.Get(OfferedKey(_index), 0) == 1) return 1;
    return 0;
}

void GameConst::SetUnlocked(int _index, int _deger) {
    if (_deger == 1) KeyValueStore::Default().Set(OwnedKey(_index), 1);
    else if (_deger == 0) KeyValueStore::Default().Set(OfferedKey(_index), 1);
}

bool GameConst::showItemPrize() {
    // The tool bar decides how many tools there are; without one, no tool counts as locked.
    const TouchManager* touch = TouchManager::instance;
    const int tools = touch != nullptr && touch->aracBtParent != nullptr ? touch->aracBtParent->childCount() : 0;
    for (int i = 0; i < tools; ++i)
        if (isUnlocked(i) == 0 && IsPrizeLevel(level)) return true;
    return false;
}

}  // namespace krimble
