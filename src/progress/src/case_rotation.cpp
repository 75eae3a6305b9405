/*
 * Rebuilds the order of play from the sizes of the three lists, then shuffles it. Entries are
 * positions, so resizing or reordering a list afterwards changes what they refer to.
 */
#include "progress/game_const.h"

#include "platform/core/random.h"

#include <utility>

namespace krimble {

void GameConst::RandomList() {
    davaListesi.clear();
    for (int i = 0; i < static_cast<int>(listCaseProblems.size()); ++i) davaListesi.push_back({0, i});
    for (int i = 0; i < static_cast<int>(listElectronicProblems.size()); ++i) davaListesi.push_back({1, i});
    for (int i = 0; i < static_cast<int>(listSelectProblems.size()); ++i) davaListesi.push_back({2, i});
    // Fisher–Yates from the front; every draw goes through the seeded generator.
    const int n = static_cast<int>(davaListesi.size());
    for (int i = 0; i < n; ++i) {
        // Drawing j from i onwards leaves the entries already placed untouched.
        const int j = Random::Range(i, n);
        std::swap(davaListesi[static_cast<std::size_t>(i)], davaListesi[static_cast<std::size_t>(j)]);
    }
}

}  // namespace krimble
