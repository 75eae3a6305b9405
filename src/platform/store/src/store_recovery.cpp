// What the store does with a damaged file: keep it for inspection under a new name, never delete
// it, and start again from the last backup, or from nothing when there is no usable backup.

#include "platform/core/log.h"
#include "store_impl.h"

#include <ctime>
#include <filesystem>

namespace krimble {
namespace {

namespace fs = std::filesystem;

// The companions SQLite pairs with a database file by name. They travel with it: a log or journal
// left behind would be replayed into whatever file takes the name next.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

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

Aside MoveAside(const std::string& path) {
    std::error_code ec;
    const std::string stem = path + ".damaged-" + Timestamp();
    std::string name = stem;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = stem + "-" + std::to_string(n);

    fs::rename(path, name, ec);
    if (ec) return {{}, ec.message()};
    for (const char* suffix : kCompanions) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, name + suffix, ec);
        if (ec) return {name, ec.message()};
    }
    return {name, {}};
}

void RemoveWithCompanions(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kCompanions) fs::remove(path + suffix, ec);
}

}  // namespace

OpenResult KeyValueStore::Impl::Recover(const std::string& damage) {
    CloseFile();
    values.clear();
    const Aside aside = MoveAside(path);
    if (!aside.error.empty()) {
        Log::Error("Store file {} is damaged ({}) and could not be moved aside ({}); progress is kept in memory only",
                   path, damage, aside.error);
        return {};
    }

    const std::string backup = BackupPath(path);
    std::error_code ec;
    std::string backupProblem = "no backup";
    if (fs::exists(backup, ec)) {
        fs::copy_file(backup, path, ec);
        OpenResult restored = ec ? OpenResult{OpenState::UNWRITABLE, ec.message()} : TryOpen();
        if (restored.state == OpenState::READY) {
            Log::Error("Store file {} is damaged ({}); kept it as {} and restored the backup {}", path, damage, aside.name,
                       backup);
            return restored;
        }
        // The copy is ours and the backup itself stays where it was, so removing the copy loses nothing.
        RemoveWithCompanions(path);
        backupProblem = fmt::format("the backup {} is unusable: {}", backup, restored.reason);
    }

    OpenResult fresh = TryOpen();
    Log::Error("Store file {} is damaged ({}); kept it as {} and started a fresh store ({})", path, damage, aside.name,
               backupProblem);
    if (fresh.state == OpenState::DAMAGED) return {OpenState::UNWRITABLE, fresh.reason};
    return fresh;
}

}  // namespace krimble
