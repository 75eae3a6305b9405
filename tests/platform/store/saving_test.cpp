/*
 * Checks when values reach the store file and what happens when they cannot: batches, a full disk,
 * and restoring a lost file from its backup. Kills and file size limits are confined to forked
 * children, and the parent then opens the same path to see what survived. A full disk is imitated
 * by lowering the file size limit, and space coming back by lifting it again. Where a test must
 * know what is committed, it asks SQLite through a separate connection instead of asking the
 * store.
 */
#include "store_fixture.h"

#include <sys/resource.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

// Inside a child: a file size limit makes writes past it fail as a full disk does (the soft
// limit only, so that lifting it again is space coming back).
bool LimitFileSize(rlim_t bytes) {
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns an
    // error that the caller can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit rl{};
    if (getrlimit(RLIMIT_FSIZE, &rl) != 0) return false;
    rl.rlim_cur = bytes;
    return setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

bool LiftFileSizeLimit() {
    rlimit rl{};
    if (getrlimit(RLIMIT_FSIZE, &rl) != 0) return false;
    // Raising the soft limit as far as the hard one needs no privilege, which works only because
    // LimitFileSize leaves rlim_max alone.
    rl.rlim_cur = rl.rlim_max;
    return setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

rlim_t CurrentSizes(const std::string& path) {
    std::error_code ec;
    const auto wal = fs::file_size(path + "-wal", ec);
    // The limit holds for each file separately, so the larger size is taken: with a 4096-byte
    // database and a 20000-byte log it is 20000, and the log cannot grow. A missing log counts as
    // 0, while a missing database throws.
    return static_cast<rlim_t>(std::max<std::uintmax_t>(fs::file_size(path), ec ? 0 : wal));
}

// The key is pasted into the SQL as it is, so it must not contain a single quote. A missing row
// and a failed query both give nullopt.
std::optional<long long> Stored(const std::string& path, const std::string& key) {
    return QueryInt(path, "SELECT value FROM kv WHERE key = '" + key + "'");
}

using StoreBatch = StoreTest;

TEST_F(StoreBatch, WritesReachTheFileTogetherWhenTheOutermostBatchEnds) {
    KeyValueStore store(Path());
    store.Set("coin", 100);
    {
        KeyValueStore::Batch purchase(store);
        store.Set("coin", 40);
        {
            // Closing this inner batch must not commit anything: the checks below run after its
            // scope has ended and still find 100 in the file.
            KeyValueStore::Batch inner(store);
            store.Set("decorindex", 3);
        }
        store.Set("up2Ad", 1);
        // Reads see the batch at once; another connection sees only what is committed.
        EXPECT_EQ(store.Get("coin"), 40);
        EXPECT_EQ(store.Get("decorindex"), 3);
        EXPECT_EQ(Stored(Path(), "coin"), 100);
        EXPECT_EQ(Stored(Path(), "decorindex"), std::nullopt);
    }
    EXPECT_EQ(Stored(Path(), "coin"), 40);
    EXPECT_EQ(Stored(Path(), "decorindex"), 3);
    EXPECT_EQ(Stored(Path(), "up2Ad"), 1);
    EXPECT_TRUE(store.WritesToFile());
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StoreBatch, AKillInsideABatchStoresNoneOfIt) {
    { KeyValueStore(Path()).Set("coin", 100); }
    ChildProcess child([&](const std::function<void()>& ready) {
        KeyValueStore store(Path());
        // The child is killed while paused inside ready(), so this batch's destructor never runs
        // and its writes are never committed.
        KeyValueStore::Batch purchase(store);
        store.Set("coin", 40);
        store.Set("decorindex", 3);
        ready();
    });
    ASSERT_TRUE(child.ready());
    ASSERT_TRUE(child.Kill());

    KeyValueStore store(Path());
    EXPECT_EQ(store.Get("coin"), 100);
    EXPECT_FALSE(store.Has("decorindex"));
}

using StoreFullDisk = StoreTest;

TEST_F(StoreFullDisk, RefusedWritesWaitInMemoryAndGoOutWholeOnceSpaceReturns) {
    // The limit and the ignored signal belong to the child and vanish with it, so the parent can
    // reopen the store without restrictions.
    const int code = RunInChild([&] {
        std::vector<std::string> changes;
        KeyValueStore::OnSaveProblemChanged([&](const std::string& problem) { changes.push_back(problem); });
        KeyValueStore store(Path());
        for (int i = 0; i < 10; ++i) store.Set("before" + std::to_string(i), i);
        // Set after ten stored values, so the file has a known good state and the next growth of
        // the log is what fails.
        CHILD_EXPECT(LimitFileSize(CurrentSizes(Path())));
        {
            KeyValueStore::Batch purchase(store);
            store.Set("coin", 40);
            store.Set("decorindex", 3);
        }
        store.Set("level", 7);
        store.Set("level", 8);
        CHILD_EXPECT(store.Get("coin") == 40 && store.Get("decorindex") == 3 && store.Get("level") == 8);
        CHILD_EXPECT(!store.WritesToFile());
        // The batch and both writes of level are refused, yet the listener hears of one change,
        // because the store was already in trouble after the first.
        CHILD_EXPECT(changes.size() == 1 && changes[0] == store.SaveProblem());
        CHILD_EXPECT(store.SaveProblem().rfind("Store file " + Path() + " cannot be written (", 0) == 0);
        // The file keeps its last whole state: none of the refused writes, all of the earlier ones.
        CHILD_EXPECT(QueryInt(Path(), "SELECT count(*) FROM kv") == 10);

        // Space comes back: the next scene load saves what waited, with no new write needed.
        CHILD_EXPECT(LiftFileSizeLimit());
        store.OnSceneLoad();
        CHILD_EXPECT(store.WritesToFile());
        CHILD_EXPECT(store.SaveProblem().empty());
        // The second call carries an empty text, which is how the listener learns that the problem
        // is over.
        CHILD_EXPECT(changes.size() == 2 && changes[1].empty());
        CHILD_EXPECT(LinesAt(LogLevel::WARNING).size() == 1);
        store.WaitForDurability();
        // The listener holds a reference to the local `changes`, so it is removed before that
        // vector goes away.
        KeyValueStore::OnSaveProblemChanged(nullptr);
        return 0;
    });
    EXPECT_EQ(code, 0);

    KeyValueStore store(Path());
    EXPECT_EQ(store.Get("coin"), 40);
    EXPECT_EQ(store.Get("decorindex"), 3);
    EXPECT_EQ(store.Get("level"), 8);
    EXPECT_EQ(store.Get("before9"), 9);
}

TEST_F(StoreFullDisk, AStoreThatCouldNotOpenIsOpenedAtASceneLoadOnceSpaceReturns) {
    { KeyValueStore(Path()).Set("coin", 5); }
    const int code = RunInChild([&] {
        // Opening the log needs its shared-memory index, which a full disk cannot take.
        CHILD_EXPECT(LimitFileSize(0));
        KeyValueStore store(Path());
        CHILD_EXPECT(!store.WritesToFile());
        // The value stored earlier can still be read, although the store cannot be opened for
        // writing.
        CHILD_EXPECT(store.Get("coin") == 5);
        store.Set("coin", 9);
        store.Set("level", 1);
        CHILD_EXPECT(!store.OnSceneLoad());
        CHILD_EXPECT(!store.SaveProblem().empty());

        CHILD_EXPECT(LiftFileSizeLimit());
        // The return value follows the state of the file: false above while the limit held, true
        // now that the store could be opened.
        CHILD_EXPECT(store.OnSceneLoad());
        CHILD_EXPECT(store.WritesToFile());
        CHILD_EXPECT(store.SaveProblem().empty());
        store.WaitForDurability();
        return 0;
    });
    EXPECT_EQ(code, 0);

    KeyValueStore store(Path());
    // Both values were set while the store had no writable file, so finding them here shows that
    // the late opening also wrote out what had waited.
    EXPECT_EQ(store.Get("coin"), 9);
    EXPECT_EQ(store.Get("level"), 1);
}

using StoreRestore = StoreTest;

TEST_F(StoreRestore, AMissingFileIsRestoredFromItsBackupWhichAFreshStoreNeverReplaces) {
    {
        KeyValueStore store(Path());
        store.Set("coin", 300);
        store.Set("level", 4);
        ASSERT_TRUE(store.MakeDurable());
    }
    // The store is closed and its file deleted, so the backup left by MakeDurable is the only copy
    // of the values.
    fs::remove(Path());
    Log::ClearCapture();
    {
        KeyValueStore store(Path());
        EXPECT_EQ(store.Get("coin"), 300);
        EXPECT_EQ(store.Get("level"), 4);
        EXPECT_TRUE(store.WritesToFile());
        EXPECT_EQ(LinesAt(LogLevel::ERROR), std::vector<std::string>{"Store file " + Path() + " is missing; restored the backup " +
                                                                      KeyValueStore::BackupPath(Path())});
        store.Set("coin", 310);
        ASSERT_TRUE(store.MakeDurable());
    }
    // Only coin changed after the restore, so level = 4 in the new backup shows that restored
    // entries are carried on and not just new writes.
    EXPECT_EQ(Stored(KeyValueStore::BackupPath(Path()), "coin"), 310);
    EXPECT_EQ(Stored(KeyValueStore::BackupPath(Path()), "level"), 4);
}

TEST_F(StoreRestore, ARestoreThatFailsKeepsTheBackupAndIsTriedAgainAtTheNextStart) {
    {
        KeyValueStore store(Path());
        // Enough entries to make the backup larger than the 4096-byte limit used below, so copying
        // it has to fail; the ASSERT_GT guards that assumption.
        for (int i = 0; i < 300; ++i) store.Set("case" + std::to_string(i), i);
        ASSERT_TRUE(store.MakeDurable());
    }
    fs::remove(Path());
    const std::string backup = KeyValueStore::BackupPath(Path());
    const std::string before = ReadBytes(backup);
    ASSERT_GT(before.size(), 4096u);

    const int code = RunInChild([&] {
        CHILD_EXPECT(LimitFileSize(4096));
        KeyValueStore store(Path());
        // The player plays on from the backup; nothing is written while the restore cannot be.
        CHILD_EXPECT(store.Get("case299", -1) == 299);
        CHILD_EXPECT(!store.WritesToFile());
        const std::vector<std::string> errors = LinesAt(LogLevel::ERROR);
        CHILD_EXPECT(errors.size() == 1 && errors[0] == store.SaveProblem());
        CHILD_EXPECT(errors[0].find("could not restore the backup " + KeyValueStore::BackupPath(Path()) +
                                    " (File too large)") != std::string::npos);
        // Kept in memory only. The parent must find the backup's 0 again, and since its fallback
        // is -1 too, neither a leaked write nor a missing key could pass for that 0.
        store.Set("case0", -1);
        CHILD_EXPECT(!store.OnSceneLoad());
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(backup), before);
    // A half-written progress.db left here would be taken for the real store at the next start,
    // instead of the backup being tried again.
    EXPECT_EQ(FilesStartingWith(dir, ""), std::vector<std::string>{"progress.db.bak"});

    KeyValueStore store(Path());
    EXPECT_EQ(store.Get("case0", -1), 0);
    EXPECT_EQ(store.Get("case299", -1), 299);
    EXPECT_TRUE(store.WritesToFile());
}

}  // namespace
}  // namespace krimble::test
