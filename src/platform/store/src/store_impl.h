#pragma once
// The state behind KeyValueStore, shared by the files that implement its parts.

#include "platform/store/key_value_store.h"
#include "durability_worker.h"
#include "sqlite_handles.h"
#include "store_lock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace krimble {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, std::int32_t, StringHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

// HANDLED: the store is set up in memory and the reason has been logged.
enum class OpenState { READY, DAMAGED, UNWRITABLE, HANDLED };

struct OpenResult {
    OpenState state = OpenState::READY;
    std::string reason;
};

struct KeyValueStore::Impl {
    std::string path;
    // Null once the store lives on its in-memory copy alone; the statements are null with it.
    store::Database db;
    store::Statement upsert;
    store::Statement remove;
    store::Statement begin;
    store::Statement commit;
    store::Statement rollback;
    // What the game reads: the file's table plus the writes in `dirty`.
    ValueMap values;
    // Keys whose value in `values` has not reached the file yet (a batch in progress, or a write
    // the file refused); a key missing from `values` is to be deleted.
    KeySet dirty;
    int batchDepth = 0;
    // A write was refused and waits in `dirty` for the next try.
    bool writeFailing = false;
    // The file could not be opened for a reason that may pass (a full disk), and `values` is an
    // exact copy of what it holds plus this session's writes: it is opened again at scene loads.
    bool reopenable = false;
    bool inUse = false;
    std::string problem;
    store::StoreLock lock;
    std::unique_ptr<store::DurabilityWorker> worker;

    bool InMemory() const { return path == kMemoryPath; }

    // store_open.cpp
    void Open();
    OpenResult TryOpen();
    // Reads `file` into `values` without writing anything; false with `error` set when it cannot.
    // `mayChange` false: nothing else writes the file (a backup), which is then read without locks.
    bool LoadReadOnly(const std::string& file, std::string& error, bool mayChange = true);
    void Reopen();
    // store_recovery.cpp
    OpenResult Recover(const std::string& damage);
    OpenResult Restore(const std::string& what, const std::string& asideName);
    // key_value_store.cpp
    void Flush();
    int WriteKey(const std::string& key);
    void WriteFailed(int rc);
    void SetProblem(std::string text);
    // The test seam's trace of the committed state (see io_hook.h).
    void TraceState() const;
    void StartWorker();
    void DrainReports();
    void CloseFile();
};

/// Moves a log, index or journal whose database file is gone aside (named as a damaged file is),
/// so that SQLite never replays it into the next file at that path.
void MoveOrphansAside(const std::string& path);

/// Reads every row of the kv table into `values`; rows that do not hold a 32-bit integer are
/// skipped and counted in `skipped`. Returns SQLite's result code.
int LoadValues(sqlite3* db, ValueMap& values, int& skipped);

}  // namespace krimble
