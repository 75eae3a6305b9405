/*
 * Puts something other than a plain file at a store's path, or at the path of one of its
 * companions, and checks that KeyValueStore goes on in memory with a single error line and an
 * unchanged folder listing. A second group covers sharing: a forked child keeps the store open
 * while the parent opens the same path, and is then killed so that the parent can take over. Both
 * groups work in the temporary folder that StoreTest makes for each test, and compare listings
 * taken before and after.
 */
#include "store_fixture.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

struct OddPathCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* says;  // what the error line says after "Store file PATH" (PATH-wal: a companion)
};

void MakeFolder(const std::string& path) { fs::create_directories(path + "/inside"); }
void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }
// A link to an existing device stands in for a device node, which would need root to create.
void MakeDevice(const std::string& path) { fs::create_symlink("/dev/null", path); }
void MakeDanglingLink(const std::string& path) { fs::create_symlink(path + ".gone", path); }
// The temporary store closes at the end of its statement and takes its own log file with it; a log
// still lying there would make creating a folder of that name fail.
void MakeLogFolder(const std::string& path) {
    KeyValueStore(path).Set("coin", 1);
    fs::create_directories(path + "-wal");
}
void MakeIndexFolder(const std::string& path) {
    KeyValueStore(path).Set("coin", 1);
    fs::create_directories(path + "-shm");
}

class StoreOddPath : public StoreTest, public ::testing::WithParamInterface<OddPathCase> {};

// None of these may hang (a FIFO blocks a reader), abort (reading a folder throws) or be taken
// for a damaged file and moved: the game plays on in memory and says why once.
TEST_P(StoreOddPath, PlaysOnInMemoryWithOneErrorLineAndTouchesNothing) {
    const OddPathCase& c = GetParam();
    c.make(Path());
    // Taken after make(), so the odd entry itself belongs to the expected listing; the empty
    // prefix matches every name.
    const std::vector<std::string> before = FilesStartingWith(dir, "");
    // Some make functions open a store of their own, and lines from it must not count towards the
    // single error expected below.
    Log::ClearCapture();
    {
        KeyValueStore store(Path());
        store.Set("coin", 3);
        EXPECT_EQ(store.Get("coin"), 3);
        EXPECT_FALSE(store.WritesToFile());
        EXPECT_FALSE(store.OnSceneLoad());
        const std::vector<std::string> errors = LinesAt(LogLevel::ERROR);
        ASSERT_EQ(errors.size(), 1u);
        std::string says = c.says;
        // Only the two companion cases contain PATH: "PATH-wal is a folder" becomes the full store
        // path followed by "-wal is a folder". The others pass through unchanged.
        if (const auto at = says.find("PATH"); at != std::string::npos) says.replace(at, 4, Path());
        EXPECT_EQ(errors[0], "Store file " + Path() + says + "; progress is kept in memory only");
        EXPECT_EQ(store.SaveProblem(), errors[0]);
        EXPECT_TRUE(LinesAt(LogLevel::WARNING).empty());
    }
    // Compared once the store is closed, so that anything its destructor left behind would show as
    // well.
    EXPECT_EQ(FilesStartingWith(dir, ""), before);
}

const OddPathCase kOddPaths[] = {
    {"Folder", MakeFolder, " is a folder"},
    {"Fifo", MakeFifo, " is a FIFO"},
    {"Device", MakeDevice, " is a device"},
    {"DanglingLink", MakeDanglingLink, " is a dangling symbolic link"},
    {"LogIsAFolder", MakeLogFolder, ": its write-ahead log PATH-wal is a folder"},
    {"IndexIsAFolder", MakeIndexFolder, ": its shared-memory index PATH-shm is a folder"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoreOddPath, ::testing::ValuesIn(kOddPaths),
                         [](const auto& info) { return std::string(info.param.name); });

using StoreInUse = StoreTest;

TEST_F(StoreInUse, ASecondProcessNeitherReadsNorWritesTheStore) {
    { KeyValueStore(Path()).Set("coin", 7); }
    // ready() does not return in the child, so its store is never destroyed and stays open, lock
    // included, until the Kill below.
    ChildProcess game([&](const std::function<void()>& ready) {
        KeyValueStore store(Path());
        store.Set("coin", 8);
        ready();
    });
    ASSERT_TRUE(game.ready());
    // The child is paused by now, so both files hold still, and any later difference comes from
    // this process.
    const std::string db = ReadBytes(Path()), log = ReadBytes(Path("progress.db-wal"));
    const std::vector<std::string> files = FilesStartingWith(dir, "");
    {
        KeyValueStore store(Path());
        EXPECT_TRUE(store.InUseElsewhere());
        EXPECT_FALSE(store.Has("coin"));
        EXPECT_FALSE(store.WritesToFile());
        store.Set("coin", 1);
        EXPECT_FALSE(store.OnSceneLoad());
        const std::string line = "Store file " + Path() + " is in use by another process of the game (process " +
                                 std::to_string(game.pid()) + "); this one neither reads nor saves it";
        EXPECT_EQ(LinesAt(LogLevel::ERROR), std::vector<std::string>{line});
        EXPECT_EQ(store.SaveProblem(), line);
    }
    // Comparing inside EXPECT_TRUE keeps the raw bytes of a database out of the failure message.
    EXPECT_TRUE(ReadBytes(Path()) == db);
    EXPECT_TRUE(ReadBytes(Path("progress.db-wal")) == log);
    EXPECT_EQ(FilesStartingWith(dir, ""), files);

    // The lock dies with its holder: a killed game never leaves its store locked.
    ASSERT_TRUE(game.Kill());
    KeyValueStore store(Path());
    EXPECT_FALSE(store.InUseElsewhere());
    // The child's 8 was stored before it called ready(), so it outlives SIGKILL; the 1 set by the
    // refused store is gone.
    EXPECT_EQ(store.Get("coin"), 8);
    EXPECT_TRUE(store.WritesToFile());
}

TEST_F(StoreInUse, OneProcessMayOpenItsStoreTwiceAndLeavesNoLockBehind) {
    {
        KeyValueStore first(Path());
        first.Set("coin", 2);
        KeyValueStore second(Path());
        EXPECT_FALSE(second.InUseElsewhere());
        EXPECT_EQ(second.Get("coin"), 2);
    }
    EXPECT_EQ(FilesStartingWith(dir, ""), std::vector<std::string>{"progress.db"});
}

}  // namespace
}  // namespace krimble::test
