// What the store does with a damaged or missing file: keep a damaged one for inspection under a
// new name, never delete it, and start again from the last backup, or from nothing when there is
// no usable backup. Every step leaves, if killed, either the damaged file aside and the backup in
// place, or the restored store: the backup is only ever read.

#include "io_hook.h"
#include "platform/core/log.h"
#include "store_impl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace krimble {
namespace {

namespace fs = std::filesystem;

// The companions SQLite pairs with a database file by name. They travel with it: a log or journal
// left behind would be replayed into whatever file takes the name next.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

struct Aside {
    std::string name;  // empty when the file could not be moved
    std::string error;
};

std::string FreeAsideName(const std::string& path) {
    std::error_code ec;
    const std::string stem = path + ".damaged-" + Timestamp();
    std::string name = stem;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = stem + "-" + std::to_string(n);
    return name;
}

Aside MoveAside(const std::string& path) {
    std::error_code ec;
    const std::string name = FreeAsideName(path);
    fs::rename(path, name, ec);
    if (ec) return {{}, ec.message()};
    for (const char* suffix : kCompanionSuffixes) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, name + suffix, ec);
        if (ec) return {name, ec.message()};
    }
    return {name, {}};
}

void RemoveWithCompanions(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kCompanionSuffixes) fs::remove(path + suffix, ec);
}

// Copies `from` to `to` and syncs it; empty on success, else what failed. A short write (a full
// disk) fails the copy rather than leaving a cut file that could be taken for a store.
std::string CopySynced(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return std::strerror(errno);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const std::string why = std::strerror(errno);
        ::close(in);
        return why;
    }
    std::string problem;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            if (!store::io::BeforeWrite()) {
                problem = std::strerror(ENOSPC);
                break;
            }
            const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                problem = w < 0 ? std::strerror(errno) : "nothing could be written";
                break;
            }
            done += w;
        }
        if (!problem.empty()) break;
    }
    store::io::BeforeWrite();
    if (problem.empty() && ::fsync(out) != 0) problem = std::strerror(errno);
    if (::close(out) != 0 && problem.empty()) problem = std::strerror(errno);
    ::close(in);
    return problem;
}

}  // namespace

void MoveOrphansAside(const std::string& path) {
    std::error_code ec;
    std::string name;
    for (const char* suffix : kCompanionSuffixes) {
        if (!fs::exists(path + suffix, ec)) continue;
        if (name.empty()) name = FreeAsideName(path);
        fs::rename(path + suffix, name + suffix, ec);
    }
}

OpenResult KeyValueStore::Impl::Recover(const std::string& damage) {
    CloseFile();
    values.clear();
    const Aside aside = MoveAside(path);
    if (aside.name.empty()) {
        const std::string line = fmt::format(
            "Store file {} is damaged ({}) and could not be moved aside ({}); progress is kept in memory only", path,
            damage, aside.error);
        Log::Error("{}", line);
        SetProblem(line);
        return {OpenState::HANDLED, {}};
    }
    return Restore(fmt::format("is damaged ({})", damage), aside.name);
}

OpenResult KeyValueStore::Impl::Restore(const std::string& what, const std::string& asideName) {
    const std::string backup = BackupPath(path);
    const std::string kept = asideName.empty() ? std::string() : "; kept it as " + asideName;
    const std::string joined = asideName.empty() ? "; " : " and ";
    std::error_code ec;
    std::string backupProblem = "no backup";
    struct stat st {};
    if (::stat(backup.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Copied under another name and renamed into place, so that a kill mid-copy never leaves
        // a cut copy where the store belongs; what a killed copy leaves is removed next time.
        const std::string staging = path + ".restoring";
        fs::remove(staging, ec);
        std::string problem = CopySynced(backup, staging);
        if (problem.empty()) {
            store::io::BeforeWrite();
            fs::rename(staging, path, ec);
            if (ec) problem = ec.message();
        }
        if (!problem.empty()) {
            fs::remove(staging, ec);
            std::string loadError;
            LoadReadOnly(backup, loadError, false);
            const std::string line = fmt::format(
                "Store file {} {}{}{}could not restore the backup {} ({}); playing on from the backup in memory, "
                "saving nothing; the restore is tried again at the next start",
                path, what, kept, joined, backup, problem);
            Log::Error("{}", line);
            SetProblem(line);
            return {OpenState::HANDLED, {}};
        }
        store::SyncFolder(fs::path(path).parent_path().string());

        const OpenResult restored = TryOpen();
        if (restored.state == OpenState::READY) {
            Log::Error("Store file {} {}{}{}restored the backup {}", path, what, kept, joined, backup);
            return restored;
        }
        if (restored.state == OpenState::UNWRITABLE) {
            // The copy in place is the backup, whole: the next start opens it; meanwhile memory
            // holds it and this session's writes, saved once the file can be written.
            CloseFile();
            std::string loadError;
            reopenable = LoadReadOnly(path, loadError);
            const std::string line = fmt::format(
                "Store file {} {}{}{}restored the backup {} but cannot write it ({}); progress is kept in memory and "
                "saved once the file takes it",
                path, what, kept, joined, backup, restored.reason);
            Log::Error("{}", line);
            SetProblem(line);
            return {OpenState::HANDLED, {}};
        }
        // The copy is ours and the backup itself stays where it was, so removing the copy loses nothing.
        RemoveWithCompanions(path);
        backupProblem = fmt::format("the backup {} is unusable: {}", backup, restored.reason);
    }

    OpenResult fresh = TryOpen();
    Log::Error("Store file {} {}{} and started a fresh store ({})", path, what, kept, backupProblem);
    if (fresh.state == OpenState::DAMAGED) return {OpenState::UNWRITABLE, fresh.reason};
    return fresh;
}

}  // namespace krimble
