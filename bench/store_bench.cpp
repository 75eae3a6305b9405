// The store's property-style write and read against the bare SQLite statements they wrap, on the
// same kind of file (WAL, synchronous=NORMAL) in a temporary folder.

#include "platform/store/key_value_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using krimble::KeyValueStore;

constexpr int kKeys = 100;  // about what a progress file holds

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "krimble-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void Fill(KeyValueStore& store) {
    for (int i = 0; i < kKeys; ++i) store.Set("property" + std::to_string(i), i);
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

void BM_StoreOnSceneLoad(benchmark::State& state) {
    TempFolder folder;
    KeyValueStore store(folder.File("progress.db"));
    Fill(store);
    std::int32_t value = 0;
    for (auto _ : state) {
        store.Set("property42", ++value);
        store.OnSceneLoad();
    }
}
BENCHMARK(BM_StoreOnSceneLoad)->Unit(benchmark::kMicrosecond);

// The same table and statements with nothing around them.
class BareFile {
public:
    explicit BareFile(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        sqlite3_prepare_v3(db_, "SELECT value FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
        for (int i = 0; i < kKeys; ++i) Upsert("property" + std::to_string(i), i);
    }
    ~BareFile() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(select_);
        sqlite3_close(db_);
    }
    BareFile(const BareFile&) = delete;
    BareFile& operator=(const BareFile&) = delete;

    void Upsert(const std::string& key, std::int32_t value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

    std::int32_t Select(const std::string& key) {
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const std::int32_t value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 0) : 0;
        sqlite3_reset(select_);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

void BM_SqliteUpsert(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    const std::string key = "property42";
    std::int32_t value = 0;
    for (auto _ : state) file.Upsert(key, ++value);
}
BENCHMARK(BM_SqliteUpsert);

void BM_SqliteSelect(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    const std::string key = "property42";
    for (auto _ : state) benchmark::DoNotOptimize(file.Select(key));
}
BENCHMARK(BM_SqliteSelect);

}  // namespace

BENCHMARK_MAIN();
