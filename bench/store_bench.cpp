// The store's property-style write and read against the bare SQLite statements they wrap, on the
// same kind of file (WAL, synchronous=NORMAL) in a temporary folder.

#include "platform/store/key_value_store.h"

#include "bare_sqlite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using krimble::KeyValueStore;
using krimble::bench::BareFile;
using krimble::bench::TempFolder;

constexpr int kKeys = 100;  // about what a progress file holds

void Fill(KeyValueStore& store) {
    for (int i = 0; i < kKeys; ++i) store.Set("property" + std::to_string(i), i);
}

void FillBare(BareFile& file) {
    for (int i = 0; i < kKeys; ++i) file.Upsert("property" + std::to_string(i), i);
}

void BM_StoreSet(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    std::int32_t value = 0;
    // A new value each time: a Set of an unchanged value skips the file.
    for (auto _ : state) store.Set("property42", ++value);
}
BENCHMARK(BM_StoreSet);

void BM_StoreSetUnchanged(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    for (auto _ : state) store.Set("property42", 42);
}
BENCHMARK(BM_StoreSetUnchanged);

void BM_StoreGet(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.Get("property42"));
}
BENCHMARK(BM_StoreGet);

// What a scene load costs the frame: the checkpoint and the backup run on the store's worker.
void BM_StoreOnSceneLoad(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    std::int32_t value = 0;
    for (auto _ : state) {
        store.Set("property42", ++value);
        store.OnSceneLoad();
        state.PauseTiming();
        store.WaitForDurability();
        state.ResumeTiming();
    }
}
// A fixed count: each iteration also waits, untimed, for the worker's pass of tens of ms.
BENCHMARK(BM_StoreOnSceneLoad)->Unit(benchmark::kMicrosecond)->Iterations(100);

// The whole durability pass the worker does at a scene load: checkpoint and checked backup.
void BM_StoreMakeDurable(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    std::int32_t value = 0;
    for (auto _ : state) {
        store.Set("property42", ++value);
        store.MakeDurable();
    }
}
BENCHMARK(BM_StoreMakeDurable)->Unit(benchmark::kMicrosecond);

// A purchase's two keys as one batch, against two separate commits.
void BM_StoreBatchOfTwo(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    std::int32_t value = 0;
    for (auto _ : state) {
        KeyValueStore::Batch batch(store);
        store.Set("property41", ++value);
        store.Set("property42", value);
    }
}
BENCHMARK(BM_StoreBatchOfTwo);

void BM_SqliteUpsert(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    FillBare(file);
    const std::string key = "property42";
    std::int32_t value = 0;
    for (auto _ : state) file.Upsert(key, ++value);
}
BENCHMARK(BM_SqliteUpsert);

void BM_SqliteSelect(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    FillBare(file);
    const std::string key = "property42";
    for (auto _ : state) benchmark::DoNotOptimize(file.Select(key));
}
BENCHMARK(BM_SqliteSelect);

}  // namespace
