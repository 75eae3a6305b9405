// The persisted properties of the game (a write and a read of GameConst::coin, and a tool state)
// against the bare SQLite upsert and select they stand on, on the same kind of file (WAL,
// synchronous=NORMAL) in a temporary folder, in the same run.

#include "platform/store/key_value_store.h"
#include "progress/game_const.h"

#include "bare_sqlite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using krimble::GameConst;
using krimble::KeyValueStore;
using krimble::bench::BareFile;
using krimble::bench::TempFolder;

constexpr int kKeys = 40;  // a progress file: a dozen properties, two keys per tool, shop levels

// The bare file with what the progress file holds.
void FillBare(BareFile& file) {
    for (int i = 0; i < kKeys; ++i) file.Upsert("key" + std::to_string(i), i);
    file.Upsert("coin", 300);
}

// The default store on a file of its own for one benchmark, closed (and folded) afterwards.
class ProgressFile {
public:
    ProgressFile() {
        KeyValueStore::OpenDefault(folder_.File("progress.db"));
        for (int i = 0; i < kKeys; ++i) KeyValueStore::Default().Set("key" + std::to_string(i), i);
        GameConst::coin = 300;
    }
    ~ProgressFile() { KeyValueStore::SetDefault(KeyValueStore()); }
    ProgressFile(const ProgressFile&) = delete;
    ProgressFile& operator=(const ProgressFile&) = delete;

private:
    TempFolder folder_;
};

void BM_PropertyWrite(benchmark::State& state) {
    ProgressFile file;
    int coins = 300;
    // A new value each time: writing the value already stored skips the file.
    for (auto _ : state) GameConst::coin = ++coins;
}
BENCHMARK(BM_PropertyWrite);

void BM_PropertyRead(benchmark::State& state) {
    ProgressFile file;
    for (auto _ : state) benchmark::DoNotOptimize(static_cast<int>(GameConst::coin));
}
BENCHMARK(BM_PropertyRead);

// Two keys built from the tool's index and up to two lookups.
void BM_ToolState(benchmark::State& state) {
    ProgressFile file;
    GameConst::SetUnlocked(5, 0);
    for (auto _ : state) benchmark::DoNotOptimize(GameConst::isUnlocked(5));
}
BENCHMARK(BM_ToolState);

void BM_SqliteUpsert(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    FillBare(file);
    const std::string key = "coin";
    std::int32_t coins = 300;
    for (auto _ : state) file.Upsert(key, ++coins);
}
BENCHMARK(BM_SqliteUpsert);

void BM_SqliteSelect(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    FillBare(file);
    const std::string key = "coin";
    for (auto _ : state) benchmark::DoNotOptimize(file.Select(key));
}
BENCHMARK(BM_SqliteSelect);

}  // namespace
