// Making the store safe against a power loss at scene boundaries, and keeping a restorable copy.

#include "platform/core/log.h"
#include "store_impl.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace krimble {
namespace {

namespace fs = std::filesystem;

struct CopyResult {
    std::string problem;  // empty on success
    bool damaged = false; // the live store failed the check, not the disk
};

CopyResult CopyInto(sqlite3* source, const std::string& target) {
    int rc = SQLITE_OK;
    std::string error;
    store::Database dest = store::OpenDatabase(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                               rc, error);
    if (!dest) return {error};
    sqlite3_backup* backup = sqlite3_backup_init(dest.get(), "main", source, "main");
    if (backup == nullptr) return {sqlite3_errmsg(dest.get())};
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return {store::ErrorText(dest.get(), rc), store::IsDamage(rc)};
    // Checking the copy rather than the live file costs the same read and also proves that what
    // reached the disk can be opened.
    const store::QueryResult check = store::Query(dest.get(), "PRAGMA quick_check(1)");
    if (check.rc != SQLITE_OK) return {check.text, store::IsDamage(check.rc)};
    if (check.text != "ok") return {check.text, true};
    return {};
}

// A rename is durable only once its folder is synced.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool KeyValueStore::Checkpoint() {
    Impl& s = *impl_;
    if (!s.db || s.InMemory()) return false;
    sqlite3* db = s.db.get();
    // A checkpoint syncs the log before copying it and the file after, unless the everyday level
    // is OFF; FULL around it keeps that promise whatever the everyday level is.
    store::Query(db, "PRAGMA synchronous=FULL");
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    store::Query(db, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK) return true;
    // Busy means another connection held the log past the timeout; the next scene load retries.
    if ((rc & 0xff) != SQLITE_BUSY) s.WriteFailed(rc);
    return false;
}

bool KeyValueStore::BackupNow() {
    Impl& s = *impl_;
    if (!s.db || s.InMemory()) return false;
    const std::string backup = BackupPath(s.path);
    // Written beside the backup and renamed over it, so that a crash mid-copy leaves the old
    // backup whole.
    const std::string staging = backup + "-new";
    std::error_code ec;
    fs::remove(staging, ec);
    fs::remove(staging + "-journal", ec);

    CopyResult copy = CopyInto(s.db.get(), staging);
    if (copy.problem.empty()) {
        fs::rename(staging, backup, ec);
        if (!ec) {
            SyncFolder(fs::path(backup).parent_path());
            return true;
        }
        copy.problem = ec.message();
    }
    fs::remove(staging, ec);
    fs::remove(staging + "-journal", ec);
    if (!s.backupWarned) {
        s.backupWarned = true;
        if (copy.damaged) {
            Log::Error("Store file {} failed its check while being backed up ({}); kept the previous backup {}", s.path,
                       copy.problem, backup);
        } else {
            Log::Warning("Could not write the backup {} of store file {} ({}); kept the previous backup", backup, s.path,
                         copy.problem);
        }
    }
    return false;
}

bool KeyValueStore::OnSceneLoad() {
    const bool checkpointed = Checkpoint();
    return BackupNow() && checkpointed;
}

}  // namespace krimble
