#pragma once
// The state behind KeyValueStore, shared by the files that implement its parts.

#include "platform/store/key_value_store.h"
#include "sqlite_handles.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace krimble {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, std::int32_t, StringHash, std::equal_to<>>;

enum class OpenState { READY, DAMAGED, UNWRITABLE };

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
    // Always equal to the file's table while db is open, so reads never touch SQLite.
    ValueMap values;
    bool backupWarned = false;

    bool InMemory() const { return path == kMemoryPath; }

    // store_open.cpp
    void Open();
    OpenResult TryOpen();
    void LoadReadOnly(std::string& loadError);
    // store_recovery.cpp
    OpenResult Recover(const std::string& damage);
    // key_value_store.cpp
    void Run(sqlite3_stmt* statement, std::string_view key, const std::int32_t* value);
    void WriteFailed(int rc);
    void CloseFile();
};

/// Reads every row of the kv table into `values`; rows that do not hold a 32-bit integer are
/// skipped and counted in `skipped`. Returns SQLite's result code.
int LoadValues(sqlite3* db, ValueMap& values, int& skipped);

}  // namespace krimble
