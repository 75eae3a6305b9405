#pragma once
// A temporary folder per test, plus ways to look at a store file without going through the store.

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace krimble::test {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "krimble-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Log::SetEcho(false);
        Log::ClearCapture();
    }

    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }

    std::string Path(const std::string& name = "progress.db") const { return dir + "/" + name; }

    std::string dir;
};

inline std::vector<std::string> LinesAt(LogLevel level) {
    std::vector<std::string> lines;
    for (const LogLine& line : Log::Captured()) {
        if (line.level == level) lines.push_back(line.text);
    }
    return lines;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Names (not paths) of the files in `folder` that start with `prefix`, sorted.
inline std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// One integer read from the file by SQLite directly, or nothing when the query fails.
inline std::optional<long long> QueryInt(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<long long> result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

/// Runs `sql` on the file by SQLite directly; true when it succeeded.
inline bool ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

/// Runs `body` in a forked child and gives its exit code, or 128 + the signal that ended it.
/// The child leaves through _exit so that it never runs the parent's test teardown.
inline int RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Runs `body` in a forked child that keeps running once it has said it is ready (by calling the
/// function it is given) until the returned guard kills it with SIGKILL. The child's work after
/// the ready call never happens.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void(const std::function<void()>& ready)>& body) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(pipeFds[0]);
            body([fd = pipeFds[1]] {
                const char done = 1;
                if (write(fd, &done, 1) != 1) _exit(1);
                for (;;) pause();
            });
            _exit(2);
        }
        close(pipeFds[1]);
        char done = 0;
        ready_ = read(pipeFds[0], &done, 1) == 1;
        close(pipeFds[0]);
    }
    ~ChildProcess() { Kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool ready() const { return ready_; }
    pid_t pid() const { return pid_; }
    /// Kills the child with SIGKILL and waits for it; true when that is how it ended.
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = 0;
    bool ready_ = false;
};

/// Inside a child: fails the child with the line number when `condition` does not hold.
#define CHILD_EXPECT(condition)                                                      \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "%s:%d: child check failed: %s\n", __FILE__, __LINE__, #condition); \
            return 1;                                                                \
        }                                                                            \
    } while (0)

}  // namespace krimble::test
