#include "platform/core/log.h"
#include "store_impl.h"
#include "wal_check.h"

#include <filesystem>
#include <limits>
#include <utility>

namespace krimble {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

OpenResult Failed(sqlite3* db, int rc) {
    return {store::IsDamage(rc) ? OpenState::DAMAGED : OpenState::UNWRITABLE, store::ErrorText(db, rc)};
}

// SQLite reports some problems over several lines; the log keeps one line per problem.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// An empty file is what SQLite makes of a new store, but a store that has had a backup taken was
// never empty: the file lost its content.
std::string FindFileDamage(const std::string& path) {
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 && !ec && fs::exists(KeyValueStore::BackupPath(path), ec)) {
        return "the file is empty";
    }
    return store::FindWalDamage(path + "-wal");
}

std::string ReadOnlyUri(const std::string& path, const char* options) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + options;
}

}  // namespace

int LoadValues(sqlite3* db, ValueMap& values, int& skipped) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &raw, nullptr);
    store::Statement select(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const sqlite3_int64 value = sqlite3_column_int64(raw, 1);
        if (sqlite3_column_type(raw, 1) != SQLITE_INTEGER || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            ++skipped;
            continue;
        }
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        values.emplace(std::string(key != nullptr ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
                       static_cast<std::int32_t>(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void KeyValueStore::Impl::Open() {
    OpenResult result;
    if (!InMemory()) {
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        result = ec ? OpenResult{OpenState::UNWRITABLE, ec.message()} : TryOpen();
    } else {
        result = TryOpen();
    }
    if (result.state == OpenState::DAMAGED) result = Recover(result.reason);
    if (result.state != OpenState::UNWRITABLE) return;

    std::string loadError;
    LoadReadOnly(loadError);
    if (loadError.empty()) {
        Log::Warning("Store file {} cannot be written ({}); progress is kept in memory only", path, result.reason);
    } else {
        Log::Warning("Store file {} cannot be written ({}) nor read ({}); progress starts empty and is kept in memory only",
                     path, result.reason, loadError);
    }
}

OpenResult KeyValueStore::Impl::TryOpen() {
    CloseFile();
    values.clear();
    const bool onFile = !InMemory();
    if (onFile) {
        if (std::string damage = FindFileDamage(path); !damage.empty()) return {OpenState::DAMAGED, damage};
    }

    int rc = SQLITE_OK;
    std::string error;
    store::Database handle =
        store::OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, rc, error);
    if (!handle) return {store::IsDamage(rc) ? OpenState::DAMAGED : OpenState::UNWRITABLE, error};
    sqlite3* raw = handle.get();
    // Closing the last connection folds the log into the file; a damaged file must be set aside
    // exactly as it was found, so that only happens once the file has passed its checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // Everything up to the switch to the log only reads an existing file, so that a file found
    // damaged or foreign is set aside exactly as it was.
    if (onFile) {
        const store::QueryResult check = store::Query(raw, "PRAGMA quick_check(1)");
        if (check.rc != SQLITE_OK) return Failed(raw, check.rc);
        if (check.text != "ok") return {OpenState::DAMAGED, OneLine(check.text)};
    }
    if (const store::QueryResult create = store::Query(raw, kCreateTable); create.rc != SQLITE_OK) {
        return Failed(raw, create.rc);
    }
    store::Statement newUpsert = store::PrepareKept(raw, kUpsert, rc);
    // The table is there but cannot take the store's statements: the file belongs to something else.
    if (rc != SQLITE_OK) return {OpenState::DAMAGED, store::ErrorText(raw, rc)};
    store::Statement newRemove = store::PrepareKept(raw, kDelete, rc);
    if (rc != SQLITE_OK) return {OpenState::DAMAGED, store::ErrorText(raw, rc)};

    if (onFile) {
        const store::QueryResult mode = store::Query(raw, "PRAGMA journal_mode=WAL");
        if (mode.rc != SQLITE_OK) return Failed(raw, mode.rc);
        if (mode.text != "wal") return {OpenState::UNWRITABLE, "the write-ahead log cannot be used"};
        if (const store::QueryResult sync = store::Query(raw, "PRAGMA synchronous=NORMAL"); sync.rc != SQLITE_OK) {
            return Failed(raw, sync.rc);
        }
    }
    if (sqlite3_db_readonly(raw, "main") == 1) return {OpenState::UNWRITABLE, "the file is read-only"};

    int skipped = 0;
    rc = LoadValues(raw, values, skipped);
    if (rc != SQLITE_OK) {
        values.clear();
        return Failed(raw, rc);
    }
    if (skipped > 0) {
        Log::Warning("Store file {}: ignored {} of its entries, which are not 32-bit integers", path, skipped);
    }

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db = std::move(handle);
    upsert = std::move(newUpsert);
    remove = std::move(newRemove);
    return {};
}

void KeyValueStore::Impl::LoadReadOnly(std::string& loadError) {
    CloseFile();
    values.clear();
    if (InMemory()) return;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // A log-mode file in a folder we cannot write needs its shared-memory index, which cannot be
    // made there; "immutable" reads the file without one, at the cost of any un-checkpointed log.
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        int rc = SQLITE_OK;
        store::Database ro = store::OpenDatabase(ReadOnlyUri(path, options),
                                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, rc,
                                                 loadError);
        if (!ro) continue;
        sqlite3_db_config(ro.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int skipped = 0;
        rc = LoadValues(ro.get(), values, skipped);
        if (rc == SQLITE_OK) {
            loadError.clear();
            return;
        }
        values.clear();
        loadError = store::ErrorText(ro.get(), rc);
    }
}

}  // namespace krimble
