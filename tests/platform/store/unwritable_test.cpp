/*
 * Checks a store whose folder or file refuses writes: it must go on in memory, report this once
 * and leave what is on disk as it was. The parent prepares the folder and makes it read-only, and
 * a forked child gives up root and uses the store there. The child answers through its exit code,
 * since its assertions and captured log lines do not reach the parent, which then inspects the
 * files itself. The last test uses a file size limit instead, so that writes start to fail while
 * the store is already open.
 */
#include "store_fixture.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

// Differs from 0 for a pass, 1 for a failed CHILD_EXPECT and 128 or more for a signal, so the
// parent can tell a skip from a failure.
constexpr int kCannotDropPrivileges = 77;

// Root writes through any folder permission, so the child gives up root before it opens the store.
bool DropRoot() {
    if (geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    // The order matters: once setuid has succeeded, the process may no longer change its groups.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

void MakeReadOnly(const std::string& folder) {
    // Read and execute stay on for others too, because a child that gave up root is neither owner
    // nor group of the folder and must still reach the files in it. Without the write bits,
    // nothing can be created, renamed or removed there.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

bool OneWarningNaming(const std::string& path) {
    const std::vector<std::string> warnings = LinesAt(LogLevel::WARNING);
    // rfind with position 0 tests for a prefix; the reason in the brackets is left open.
    return warnings.size() == 1 && warnings[0].rfind("Store file " + path + " cannot be written (", 0) == 0 &&
           LinesAt(LogLevel::ERROR).empty();
}

// The store must go on in memory with what it could read; `before` is the value the file held.
int UseStoreInMemory(const std::string& path, std::int32_t before) {
    KeyValueStore store(path);
    CHILD_EXPECT(!store.WritesToFile());
    // Passing -1 as `before` means that nothing was stored, because the fallback is -1 as well.
    CHILD_EXPECT(store.Get("coins", -1) == before);
    // Twenty refused writes in a row, the last one leaving 19, must still add up to a single
    // warning.
    for (int i = 0; i < 20; ++i) store.Set("coins", i);
    store.Set("level", 4);
    store.Delete("level");
    CHILD_EXPECT(store.Get("coins") == 19);
    CHILD_EXPECT(!store.Has("level"));
    CHILD_EXPECT(!store.OnSceneLoad());
    CHILD_EXPECT(OneWarningNaming(path));
    return 0;
}

using StoreUnwritable = StoreTest;

TEST_F(StoreUnwritable, ReadOnlyFolderWithAStoreKeepsItsValuesInMemory) {
    { KeyValueStore(Path()).Set("coins", 12); }
    const std::string before = ReadBytes(Path());
    MakeReadOnly(dir);
    const int code = RunInChild([&] { return DropRoot() ? UseStoreInMemory(Path(), 12) : kCannotDropPrivileges; });
    if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_EQ(FilesStartingWith(dir, ""), std::vector<std::string>{"progress.db"});
}

TEST_F(StoreUnwritable, FolderThatCannotBeWrittenOrMadeStartsEmptyInMemory) {
    // The first path lacks only the file; the second also lacks its folder, which cannot be
    // created inside a read-only parent.
    const std::string cases[] = {Path(), Path("missing/progress.db")};
    MakeReadOnly(dir);
    for (const std::string& path : cases) {
        const int code = RunInChild([&] { return DropRoot() ? UseStoreInMemory(path, -1) : kCannotDropPrivileges; });
        if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot give up root here";
        EXPECT_EQ(code, 0) << path;
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(StoreUnwritable, DamagedFileThatCannotBeMovedIsLeftAsItIs) {
    // An SQLite file starts with a fixed header, so a page of 'x' cannot be read as a database.
    WriteBytes(Path(), std::string(4096, 'x'));
    MakeReadOnly(dir);
    const int code = RunInChild([&] {
        if (!DropRoot()) return kCannotDropPrivileges;
        KeyValueStore store(Path());
        store.Set("coins", 3);
        CHILD_EXPECT(store.Get("coins") == 3);
        CHILD_EXPECT(!store.WritesToFile());
        const std::vector<std::string> errors = LinesAt(LogLevel::ERROR);
        CHILD_EXPECT(errors.size() == 1);
        CHILD_EXPECT(errors[0].rfind("Store file " + Path() + " is damaged (", 0) == 0);
        CHILD_EXPECT(errors[0].find(") and could not be moved aside (") != std::string::npos);
        CHILD_EXPECT(LinesAt(LogLevel::WARNING).empty());
        return 0;
    });
    if (code == kCannotDropPrivileges) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Path()), std::string(4096, 'x'));
}

TEST_F(StoreUnwritable, WriteThatFailsLaterWarnsOnceAndLeavesTheFileWhole) {
    const int code = RunInChild([&] {
        KeyValueStore store(Path());
        for (int i = 0; i < 10; ++i) store.Set("before" + std::to_string(i), i);
        // A file size limit at the current sizes makes the next write to the log fail, as a full
        // disk would.
        signal(SIGXFSZ, SIG_IGN);
        // The log exists here because the store is open and has written to it. Hard and soft limit
        // are both lowered, as this child never lifts them.
        const auto limit = static_cast<rlim_t>(std::max(fs::file_size(Path()), fs::file_size(Path("progress.db-wal"))));
        const rlimit rl{limit, limit};
        CHILD_EXPECT(setrlimit(RLIMIT_FSIZE, &rl) == 0);
        for (int i = 0; i < 10; ++i) store.Set("after" + std::to_string(i), i);
        CHILD_EXPECT(!store.WritesToFile());
        for (int i = 0; i < 10; ++i) {
            CHILD_EXPECT(store.Get("before" + std::to_string(i), -1) == i);
            CHILD_EXPECT(store.Get("after" + std::to_string(i), -1) == i);
        }
        CHILD_EXPECT(OneWarningNaming(Path()));
        return 0;
    });
    EXPECT_EQ(code, 0);

    KeyValueStore store(Path());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(store.Get("before" + std::to_string(i), -1), i);
    EXPECT_FALSE(store.Has("after0"));
    // The child's warning was captured in its own copy of memory, so this concerns only the
    // reopening above, which must find nothing to complain about.
    EXPECT_TRUE(Log::Captured().empty());
}

}  // namespace
}  // namespace krimble::test
