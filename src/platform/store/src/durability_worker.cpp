// Making the store safe against a power loss at scene boundaries, and keeping a restorable copy.

#include "durability_worker.h"

#include "io_hook.h"
#include "platform/store/key_value_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <utility>

namespace krimble::store {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 200;

struct CopyResult {
    std::string problem;  // empty on success
    bool damaged = false; // the live store failed the check, not the disk
};

bool ReadKeys(sqlite3* db, std::set<std::string>& keys) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return false;
    }
    Statement select(raw);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        keys.emplace(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    }
    return rc == SQLITE_DONE;
}

// The keys of the backup now in place; false when it cannot be read (then anything may replace it).
bool KeysOfBackup(const std::string& backup, std::set<std::string>& keys) {
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    int rc = SQLITE_OK;
    std::string error;
    // Only this thread writes the backup, so it cannot change while it is read without locks.
    Database db = OpenDatabase(ReadOnlyUri(backup, "?immutable=1"),
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, rc, error);
    return db && ReadKeys(db.get(), keys);
}

CopyResult CopyInto(sqlite3* source, const std::string& target, std::set<std::string>& keys) {
    int rc = SQLITE_OK;
    std::string error;
    Database dest = OpenDatabase(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, rc, error);
    if (!dest) return {error};
    sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", source, "main");
    if (backup == nullptr) return {sqlite3_errmsg(dest.get())};
    // One step copies every page inside one read transaction: a consistent snapshot even while
    // the game's connection commits.
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return {ErrorText(dest.get(), rc), IsDamage(rc)};
    // Checking the copy rather than the live file costs the same read and also proves that what
    // reached the disk can be opened.
    const QueryResult check = Query(dest.get(), "PRAGMA quick_check(1)");
    if (check.rc != SQLITE_OK) return {check.text, IsDamage(check.rc)};
    if (check.text != "ok") return {check.text, true};
    if (!ReadKeys(dest.get(), keys)) return {sqlite3_errmsg(dest.get())};
    return {};
}

}  // namespace

DurabilityWorker::DurabilityWorker(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

DurabilityWorker::~DurabilityWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DurabilityWorker::Request(unsigned jobs) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requested_ |= jobs;
    }
    wake_.notify_all();
}

bool DurabilityWorker::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return requested_ == 0 && !running_; });
    return lastOk_;
}

std::vector<LogLine> DurabilityWorker::TakeReports() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(reports_, {});
}

void DurabilityWorker::Report(LogLevel level, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back({level, std::move(text)});
}

void DurabilityWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || requested_ != 0; });
        // Work asked for before the store closes is done before the thread ends: a scene load
        // just before quitting still gets its backup.
        if (requested_ == 0) break;
        const unsigned jobs = std::exchange(requested_, 0u);
        running_ = true;
        lock.unlock();
        bool ok = true;
        if (jobs & kCheckpoint) ok = DoCheckpoint((jobs & kThorough) != 0) && ok;
        if (jobs & kBackup) ok = DoBackup() && ok;
        lock.lock();
        running_ = false;
        lastOk_ = ok;
        if (requested_ == 0) idle_.notify_all();
    }
    lock.unlock();
    db_.reset();
    idle_.notify_all();
}

bool DurabilityWorker::Connect() {
    if (db_) return true;
    int rc = SQLITE_OK;
    std::string error;
    db_ = OpenDatabase(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, rc, error);
    if (!db_) {
        if (!checkpointWarned_) {
            checkpointWarned_ = true;
            Report(LogLevel::WARNING, fmt::format("Store file {} could not be opened for its checkpoint and backup ({})",
                                                  path_, error));
        }
        return false;
    }
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // The log is synced before a checkpoint copies it and the file after, which is what makes
    // every commit up to here survive a power loss.
    Query(db_.get(), "PRAGMA synchronous=NORMAL");
    return true;
}

bool DurabilityWorker::DoCheckpoint(bool thorough) {
    if (!Connect()) return false;
    // A passive checkpoint never makes the game's writes wait; frames committed meanwhile are
    // left for the next one, and the log's sync already made them durable.
    int logFrames = 0, copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr,
                                             thorough ? SQLITE_CHECKPOINT_FULL : SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                             &copiedFrames);
    if (rc == SQLITE_OK) {
        // The first commit after a whole log was checkpointed starts the log over and syncs its
        // new header; one small write of this connection's own makes that sync here, so the
        // game's next commit only appends. Left to the game's commit when it cannot be made.
        if (logFrames > 0 && copiedFrames == logFrames) RestartLog();
        return true;
    }
    // Busy means another connection held the log past the timeout; the next scene load retries.
    if ((rc & 0xff) != SQLITE_BUSY && !checkpointWarned_) {
        checkpointWarned_ = true;
        Report(LogLevel::WARNING, fmt::format("Store file {}: checkpoint failed ({}); its log keeps the progress",
                                              path_, ErrorText(db_.get(), rc)));
    }
    return false;
}

void DurabilityWorker::RestartLog() {
    // A table of its own, which the store's values never see.
    if (!restartReady_) {
        restartReady_ = Query(db_.get(), "CREATE TABLE IF NOT EXISTS durability(id INTEGER PRIMARY KEY, passes INTEGER)")
                            .rc == SQLITE_OK;
        if (!restartReady_) return;
    }
    Query(db_.get(),
          "INSERT INTO durability(id, passes) VALUES(1, 1) ON CONFLICT(id) DO UPDATE SET passes = passes + 1");
}

bool DurabilityWorker::DoBackup() {
    if (!Connect()) return false;
    const std::string backup = KeyValueStore::BackupPath(path_);
    // Written beside the backup and renamed over it, so that a crash mid-copy leaves the old
    // backup whole.
    const std::string staging = backup + "-new";
    std::error_code ec;
    fs::remove(staging, ec);
    fs::remove(staging + "-journal", ec);

    std::set<std::string> keys;
    CopyResult copy = CopyInto(db_.get(), staging, keys);
    if (copy.problem.empty()) {
        std::set<std::string> kept;
        if (KeysOfBackup(backup, kept)) {
            for (const std::string& key : kept) {
                if (keys.count(key) != 0) continue;
                copy.problem = fmt::format("the store lacks its key \"{}\"", key);
                break;
            }
        }
    }
    if (copy.problem.empty()) {
        io::BeforeWrite();
        fs::rename(staging, backup, ec);
        if (!ec) {
            SyncFolder(fs::path(backup).parent_path().string());
            return true;
        }
        copy.problem = ec.message();
    }
    fs::remove(staging, ec);
    fs::remove(staging + "-journal", ec);
    if (!backupWarned_) {
        backupWarned_ = true;
        if (copy.damaged) {
            Report(LogLevel::ERROR, fmt::format("Store file {} failed its check while being backed up ({}); kept the "
                                                "previous backup {}",
                                                path_, copy.problem, backup));
        } else {
            Report(LogLevel::WARNING, fmt::format("Could not write the backup {} of store file {} ({}); kept the "
                                                  "previous backup",
                                                  backup, path_, copy.problem));
        }
    }
    return false;
}

}  // namespace krimble::store
