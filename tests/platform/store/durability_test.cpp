/*
 * Checks what is left on disk after a kill, a checkpoint or a backup, and that a backup which
 * fails or would lose a key leaves the previous one in place. Values are read back through a new
 * store or by SQL on the file, so the answers do not come from the memory of the object that wrote
 * them.
 */
#include "store_fixture.h"

#include <signal.h>

#include <string>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

using StoreDurability = StoreTest;

// Gives both signs over the range used: -400000 for 0, -4050 for 50 and 3869 for 51.
std::int32_t ValueFor(int i) { return i * 7919 - 400000; }

TEST_F(StoreDurability, SetsSurviveAKilledProcess) {
    // The child sends one byte once all its sets have returned, so the parent cannot kill it too
    // early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        KeyValueStore store(Path());
        for (int i = 0; i < 100; ++i) store.Set("key" + std::to_string(i), ValueFor(i));
        store.Set("min", INT32_MIN);
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        // Waiting here keeps the store open until the kill, so its destructor never gets to close
        // it.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, read returns 0 instead of blocking forever if the child
    // dies before it is ready.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone and its file locks are released, so the store can be
    // opened again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The values must come back through the log the killed process left, not a clean close.
    ASSERT_GT(fs::file_size(Path("progress.db-wal")), 0u);

    KeyValueStore store(Path());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(store.Get("key" + std::to_string(i)), ValueFor(i)) << i;
    EXPECT_EQ(store.Get("min"), INT32_MIN);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StoreDurability, CheckpointMovesEveryValueIntoTheFile) {
    KeyValueStore store(Path());
    for (int i = 0; i < 50; ++i) store.Set("key" + std::to_string(i), ValueFor(i));
    // The copy below is taken while the store is still open, because closing it could move the log
    // into the file and hide a checkpoint that did nothing.
    ASSERT_TRUE(store.Checkpoint());
    // The file alone, without its log, is what a power loss may leave.
    fs::copy_file(Path(), Path("alone.db"));
    EXPECT_EQ(QueryInt(Path("alone.db"), "SELECT count(*) FROM kv"), 50);
    EXPECT_EQ(QueryInt(Path("alone.db"), "SELECT value FROM kv WHERE key = 'key49'"), ValueFor(49));
}

TEST_F(StoreDurability, SceneLoadBacksUpThatMomentsState) {
    KeyValueStore store(Path());
    store.Set("coins", 1);
    store.Set("level", 2);
    ASSERT_TRUE(store.MakeDurable());
    store.Set("coins", 3);
    const std::string backup = KeyValueStore::BackupPath(Path());
    EXPECT_EQ(QueryInt(backup, "SELECT value FROM kv WHERE key = 'coins'"), 1);
    EXPECT_EQ(QueryInt(backup, "SELECT value FROM kv WHERE key = 'level'"), 2);

    ASSERT_TRUE(store.MakeDurable());
    EXPECT_EQ(QueryInt(backup, "SELECT value FROM kv WHERE key = 'coins'"), 3);
    // The prefix also matches the staging name "progress.db.bak-new", so this shows that no
    // staging copy stays behind.
    EXPECT_EQ(FilesStartingWith(dir, "progress.db.bak"), std::vector<std::string>{"progress.db.bak"});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StoreDurability, FailedBackupKeepsThePreviousOneAndWarnsOnce) {
    KeyValueStore store(Path());
    store.Set("coins", 1);
    ASSERT_TRUE(store.BackupNow());
    // A folder where the staging copy goes makes every later backup fail, for root too.
    fs::create_directories(Path("progress.db.bak-new/blocker"));
    store.Set("coins", 2);
    EXPECT_FALSE(store.BackupNow());
    // The second failure must be silent; the count below expects one warning for both.
    EXPECT_FALSE(store.BackupNow());

    EXPECT_EQ(QueryInt(KeyValueStore::BackupPath(Path()), "SELECT value FROM kv WHERE key = 'coins'"), 1);
    const std::vector<std::string> warnings = LinesAt(LogLevel::WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("Could not write the backup " + KeyValueStore::BackupPath(Path()) + " of store file " +
                                    Path() + " (",
                                0),
              0u)
        << warnings[0];
    store.Set("coins", 4);
    EXPECT_TRUE(store.WritesToFile());
    EXPECT_EQ(KeyValueStore(Path()).Get("coins"), 4);
}

// The backup is refused as a whole: coin stays 1 there although the store holds 5. Setting level
// again, to any value, is enough for the next backup to go through.
TEST_F(StoreDurability, ABackupIsNeverReplacedByAStoreLackingOneOfItsKeys) {
    KeyValueStore store(Path());
    store.Set("coin", 1);
    store.Set("level", 2);
    ASSERT_TRUE(store.MakeDurable());
    store.Delete("level");
    store.Set("coin", 5);
    EXPECT_FALSE(store.BackupNow());

    const std::string backup = KeyValueStore::BackupPath(Path());
    EXPECT_EQ(QueryInt(backup, "SELECT value FROM kv WHERE key = 'level'"), 2);
    EXPECT_EQ(QueryInt(backup, "SELECT value FROM kv WHERE key = 'coin'"), 1);
    EXPECT_EQ(LinesAt(LogLevel::WARNING),
              std::vector<std::string>{"Could not write the backup " + backup + " of store file " + Path() +
                                       " (the store lacks its key \"level\"); kept the previous backup"});
    store.Set("level", 3);
    EXPECT_TRUE(store.BackupNow());
    EXPECT_EQ(QueryInt(backup, "SELECT value FROM kv WHERE key = 'coin'"), 5);
}

}  // namespace
}  // namespace krimble::test
