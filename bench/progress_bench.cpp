// The persisted properties of the game (a write and a read of GameConst::coin, and a tool state)
// against the bare SQLite upsert and select they stand on, on the same kind of file (WAL,
// synchronous=NORMAL) in a temporary folder, in the same run.

#include "platform/store/key_value_store.h"
#include "progress/game_const.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using krimble::GameConst;
using krimble::KeyValueStore;

constexpr int kKeys = 40;  // a progress file: a dozen properties, two keys per tool, shop levels

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "krimble-progress-bench-XXXXXX").string();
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
        for (int i = 0; i < kKeys; ++i) Upsert("key" + std::to_string(i), i);
        Upsert("coin", 300);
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
    const std::string key = "coin";
    std::int32_t coins = 300;
    for (auto _ : state) file.Upsert(key, ++coins);
}
BENCHMARK(BM_SqliteUpsert);

void BM_SqliteSelect(benchmark::State& state) {
    TempFolder folder;
    BareFile file(folder.File("bare.db"));
    const std::string key = "coin";
    for (auto _ : state) benchmark::DoNotOptimize(file.Select(key));
}
BENCHMARK(BM_SqliteSelect);

}  // namespace

BENCHMARK_MAIN();
