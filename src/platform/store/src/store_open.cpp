#include "io_hook.h"
#include "platform/core/log.h"
#include "store_impl.h"
#include "wal_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>

namespace krimble {
namespace {

namespace fs = std::filesystem;

// Short: a foreign process holding the file must not stall a frame for long.
constexpr int kBusyTimeoutMs = 200;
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

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// What is wrong with `file` as a store file or companion: empty when it is absent or a regular
// file (or a link to one). Only stat is used, which never blocks on a FIFO or a device.
std::string OddFile(const std::string& file) {
    struct stat link {};
    if (::lstat(file.c_str(), &link) != 0) return {};
    struct stat target {};
    if (::stat(file.c_str(), &target) != 0) return S_ISLNK(link.st_mode) ? "a dangling symbolic link" : std::string();
    return S_ISREG(target.st_mode) ? std::string() : KindOf(target.st_mode);
}

// The companions SQLite opens by name beside the store file.
struct Companion {
    const char* suffix;
    const char* what;
};
constexpr Companion kCompanions[] = {{"-wal", "write-ahead log"}, {"-shm", "shared-memory index"}, {"-journal", "journal"}};

// How the error line goes on after "Store file PATH", or empty when the path is usable.
std::string FindOddPath(const std::string& path) {
    if (std::string odd = OddFile(path); !odd.empty()) return " is " + odd;
    for (const Companion& c : kCompanions) {
        if (std::string odd = OddFile(path + c.suffix); !odd.empty())
            return fmt::format(": its {} {}{} is {}", c.what, path, c.suffix, odd);
    }
    return {};
}

bool IsRegularFile(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0;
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
    store::io::InstallFromEnvironment();
    if (InMemory()) {
        TryOpen();
        return;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        const std::string line =
            fmt::format("Store file {} cannot be written ({}); progress starts empty and is kept in memory only", path,
                        ec.message());
        Log::Warning("{}", line);
        SetProblem(line);
        return;
    }
    // Opening a FIFO or a device would block or read garbage, and a folder in a companion's place
    // makes SQLite fail in ways that look like damage: none of them is touched.
    if (const std::string odd = FindOddPath(path); !odd.empty()) {
        const std::string line = fmt::format("Store file {}{}; progress is kept in memory only", path, odd);
        Log::Error("{}", line);
        SetProblem(line);
        return;
    }
    std::string holder;
    if (lock.Acquire(path + ".lock", holder) == store::StoreLock::Result::IN_USE) {
        inUse = true;
        const std::string line = fmt::format(
            "Store file {} is in use by another process of the game{}; this one neither reads nor saves it", path,
            holder.empty() ? std::string() : " (process " + holder + ")");
        Log::Error("{}", line);
        SetProblem(line);
        return;
    }

    OpenResult result;
    // A store file gone while its backup is there is lost progress, not a new player: starting
    // fresh would have the next scene load copy the empty store over the backup.
    const bool missing = !Exists(path);
    if (missing) MoveOrphansAside(path);
    if (missing && IsRegularFile(BackupPath(path))) {
        result = Restore("is missing", {});
    } else {
        result = TryOpen();
        if (result.state == OpenState::DAMAGED) result = Recover(result.reason);
    }
    if (result.state == OpenState::READY) {
        TraceState();
        return;
    }
    if (result.state != OpenState::UNWRITABLE) return;

    std::string loadError;
    std::string line;
    std::error_code sizeError;
    // A file SQLite created but could not write anything into is a new store, not an unreadable one.
    if (!Exists(path) || (fs::file_size(path, sizeError) == 0 && !sizeError) || LoadReadOnly(path, loadError)) {
        // What memory holds is the file as it is: opening it again later loses nothing.
        reopenable = true;
        line = fmt::format("Store file {} cannot be written ({}); progress is kept in memory and saved once the file "
                           "takes it",
                           path, result.reason);
    } else {
        line = fmt::format("Store file {} cannot be written ({}) nor read ({}); progress starts empty and is kept in "
                           "memory only",
                           path, result.reason, loadError);
    }
    Log::Warning("{}", line);
    SetProblem(line);
}

// The file could not be opened for writing earlier; memory holds its content plus this session's
// writes. Once it opens, everything that differs goes out as one transaction.
void KeyValueStore::Impl::Reopen() {
    ValueMap session = std::move(values);
    std::string holder;
    if (!lock.held() && lock.Acquire(path + ".lock", holder) == store::StoreLock::Result::IN_USE) {
        values = std::move(session);
        return;
    }
    const OpenResult result = TryOpen();
    if (result.state != OpenState::READY) {
        CloseFile();
        values = std::move(session);
        return;
    }
    for (const auto& [key, value] : values)
        if (!session.contains(key)) dirty.insert(key);
    for (const auto& [key, value] : session) {
        const auto it = values.find(key);
        if (it == values.end() || it->second != value) dirty.insert(key);
    }
    values = std::move(session);
    reopenable = false;
    writeFailing = !dirty.empty();
    Flush();
    if (!writeFailing) {
        Log::Info("Store file {} can be written again; the progress kept in memory is saved", path);
        SetProblem({});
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
    // IMMEDIATE takes the write lock at the start, so a transaction never fails halfway for a
    // lock another connection took meanwhile.
    store::Statement newBegin = store::PrepareKept(raw, "BEGIN IMMEDIATE", rc);
    if (rc != SQLITE_OK) return Failed(raw, rc);
    store::Statement newCommit = store::PrepareKept(raw, "COMMIT", rc);
    if (rc != SQLITE_OK) return Failed(raw, rc);
    store::Statement newRollback = store::PrepareKept(raw, "ROLLBACK", rc);
    if (rc != SQLITE_OK) return Failed(raw, rc);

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
    begin = std::move(newBegin);
    commit = std::move(newCommit);
    rollback = std::move(newRollback);
    return {};
}

bool KeyValueStore::Impl::LoadReadOnly(const std::string& file, std::string& error, bool mayChange) {
    CloseFile();
    values.clear();
    error.clear();
    // A log-mode file in a folder we cannot write needs its shared-memory index, which cannot be
    // made there; "immutable" reads the file without one, at the cost of any un-checkpointed log.
    // A file nothing else writes is read that way at once, which also makes no index beside it.
    for (const char* options : {"?mode=ro", "?immutable=1"}) {
        if (!mayChange && std::string_view(options) == "?mode=ro") continue;
        int rc = SQLITE_OK;
        store::Database ro = store::OpenDatabase(store::ReadOnlyUri(file, options),
                                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, rc,
                                                 error);
        if (!ro) continue;
        sqlite3_db_config(ro.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int skipped = 0;
        rc = LoadValues(ro.get(), values, skipped);
        if (rc == SQLITE_OK) {
            error.clear();
            return true;
        }
        values.clear();
        error = store::ErrorText(ro.get(), rc);
    }
    return false;
}

}  // namespace krimble
