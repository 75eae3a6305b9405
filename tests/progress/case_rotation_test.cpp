// RandomList: every record once, shuffled without bias through the seeded generator.

#include "progress_fixture.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace krimble::test {
namespace {

using Entry = std::pair<int, int>;

std::vector<Entry> Entries(const GameConst& gc) {
    std::vector<Entry> out;
    for (const DAVA& d : gc.davaListesi) out.emplace_back(d.kategori, d.index);
    return out;
}

// A catalogue of blank records; the shuffle looks only at how many there are.
struct Catalogue : GameConst {
    Catalogue(int cases, int devices, int questions) {
        listCaseProblems.resize(static_cast<std::size_t>(cases));
        listElectronicProblems.resize(static_cast<std::size_t>(devices));
        listSelectProblems.resize(static_cast<std::size_t>(questions));
    }
};

using RandomList = FreshInstall;

TEST_F(RandomList, HoldsEveryRecordOnceAndReplacesTheOldList) {
    Catalogue gc(2, 3, 1);
    gc.davaListesi = {{7, 7}, {0, 0}, {1, 2}};
    Random::InitState(1);
    gc.RandomList();
    std::vector<Entry> got = Entries(gc);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<Entry>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));

    Catalogue empty(0, 0, 0);
    empty.davaListesi = {{1, 0}};
    empty.RandomList();
    EXPECT_TRUE(empty.davaListesi.empty());
}

TEST_F(RandomList, TheSameSeedGivesTheSameOrder) {
    Catalogue a(4, 8, 4), b(4, 8, 4);
    Random::InitState(42);
    a.RandomList();
    Random::InitState(42);
    b.RandomList();
    EXPECT_EQ(Entries(a), Entries(b));
}

// Drawing j from the whole list, or never letting an entry stay in place, favours some orders;
// a fair shuffle of three records gives each of the six orders about a sixth of the time.
TEST_F(RandomList, EveryOrderIsEquallyLikely) {
    Catalogue gc(1, 1, 1);
    std::map<std::vector<Entry>, int> seen;
    Random::InitState(7);
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        gc.RandomList();
        ++seen[Entries(gc)];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, 100) << order[0].first << order[1].first;
}

}  // namespace
}  // namespace krimble::test
