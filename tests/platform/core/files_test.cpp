// Whole-file reads refuse anything but a regular file within the caller's limit, without
// blocking; the assets root and the user's data folder are chosen in their documented order.

#include "platform/core/files.h"
#include "support/package_files.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, so names such as "hello" can't clash between tests or
// with runs going on at the same time.
class Files : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "krimble-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // remove_all deletes a symbolic link itself and doesn't follow it, so the links to /dev/zero
    // and to other folders made below are cleaned up without touching their targets.
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned.
    std::string Make(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(Files, OnlyARegularFileWithinTheLimitIsRead) {
    const std::string big(200'000, 'x');  // several read calls
    Make("hello", "hello");
    Make("empty", "");
    Make("big", big);
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
    fs::create_symlink(dir / "hello", dir / "to_hello");
    fs::create_symlink(dir / "fifo", dir / "to_fifo");
    fs::create_symlink("/dev/zero", dir / "to_zero");
    fs::create_symlink(dir / "gone", dir / "dangling");

    struct Case {
        const char* path;  // relative to the folder unless absolute
        std::size_t limit;
        FileProblem problem;
        std::string what;
        // Rows that expect a refusal leave this at 0, so they also check that no partial bytes
        // come back.
        std::size_t size = 0;
    };
    // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4. "hello/inside"
    // treats a file as a folder and counts as missing, while a dangling link is reported as a
    // link, not as NOT_FOUND. The huge limit for "to_zero" shows that the refusal comes from the
    // kind of file and not from its size.
    const Case cases[] = {
        {"hello", 5, FileProblem::NONE, "", 5},
        {"hello", 4, FileProblem::TOO_LARGE, "larger than the limit of 4 bytes"},
        {"empty", 0, FileProblem::NONE, "", 0},
        {"big", big.size(), FileProblem::NONE, "", big.size()},
        {"big", big.size() - 1, FileProblem::TOO_LARGE, "larger than the limit of 199999 bytes"},
        {"big", 1 << 20, FileProblem::NONE, "", big.size()},
        {"to_hello", 5, FileProblem::NONE, "", 5},
        {"missing", 5, FileProblem::NOT_FOUND, "no such file"},
        {"hello/inside", 5, FileProblem::NOT_FOUND, "no such file"},
        {"folder", 5, FileProblem::FOLDER, "is a folder"},
        {"fifo", 5, FileProblem::NOT_REGULAR, "is a FIFO, not a regular file"},
        {"to_fifo", 5, FileProblem::NOT_REGULAR, "is a FIFO, not a regular file"},
        {"/dev/zero", 5, FileProblem::NOT_REGULAR, "is a character device, not a regular file"},
        {"to_zero", 1 << 30, FileProblem::NOT_REGULAR, "is a character device, not a regular file"},
        {"dangling", 5, FileProblem::NOT_REGULAR, "is a symbolic link to a missing file"},
    };
    for (const Case& c : cases) {
        const std::string path = c.path[0] == '/' ? c.path : (dir / c.path).string();
        const FileRead r = ReadFile(path, c.limit);
        SCOPED_TRACE(path);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.what, c.what);
        EXPECT_EQ(r.bytes.size(), c.size);
        // This holds for successful rows too: with an empty reason, error() is still the path
        // followed by ": ".
        EXPECT_EQ(r.error(), path + ": " + c.what);
    }
    // The table compares sizes only, so the contents are checked here, including a file that takes
    // several reads to put together.
    EXPECT_EQ(ReadFile((dir / "hello").string(), 5).bytes, "hello");
    EXPECT_EQ(ReadFile((dir / "big").string(), 1 << 20).bytes, big);
}

TEST_F(Files, AFileTheSystemRefusesIsUnreadable) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string path = Make("locked", "secret");
    // Only the file loses its permissions. Deleting it needs write access to the folder, so
    // TearDown still works.
    fs::permissions(path, fs::perms::none);
    const FileRead r = ReadFile(path, 100);
    EXPECT_EQ(r.problem, FileProblem::UNREADABLE);
    EXPECT_EQ(r.what, "cannot be read (Permission denied)");
    EXPECT_TRUE(r.bytes.empty());
}

TEST_F(Files, AReplacedSourceServesEveryReadUntilTheFileSystemIsBack) {
    const std::string onDisk = Make("disk", "disk");
    auto package = std::make_unique<PackageFiles>();
    package->files["scenes/office.json"] = "{}";
    SetFileSource(std::move(package));
    EXPECT_EQ(ReadFile("scenes/office.json", 10).bytes, "{}");
    // The file exists on disk, yet the read fails: a replaced source is asked alone, with no
    // fallback to the file system.
    EXPECT_EQ(ReadFile(onDisk, 10).what, "not in the package");
    // The source is shared by the whole process, so it must be put back or later tests would read
    // from the package. The checks above are EXPECT, not ASSERT, so a failure there still reaches
    // this line.
    SetFileSource(nullptr);
    EXPECT_EQ(ReadFile(onDisk, 10).bytes, "disk");
}

TEST_F(Files, APathIsInsideAFolderOnlyWhereTheSystemWouldOpenIt) {
    fs::create_directories(dir / "assets" / "scenes");
    fs::create_directories(dir / "outside");
    fs::create_symlink(dir / "outside", dir / "assets" / "scenes" / "away");
    fs::create_symlink("/dev/zero", dir / "assets" / "zero.json");
    const std::string root = (dir / "assets").string();
    struct Case {
        std::string path;
        bool inside;
    };
    // Neither office.json nor "missing" exists under the root, so a path needn't exist to be
    // inside. "scenes/away/x.json" looks inside as text, but its link leads to the sibling folder
    // "outside". The "x/office.json" row gives ".../assetsx/office.json", which a bare prefix
    // comparison would accept.
    const Case cases[] = {
        {root, true},
        {root + "/", true},
        {root + "/scenes/office.json", true},
        {root + "/scenes/missing/../office.json", true},
        {root + "/scenes/../../outside/x.json", false},
        {root + "/scenes/away/x.json", false},  // a link out of the folder
        {root + "/zero.json", false},
        {root + "x/office.json", false},  // a sibling whose name starts alike
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsInsideFolder(root, c.path), c.inside) << c.path;
    EXPECT_TRUE(IsInsideFolder("pack/assets", "pack/assets/scenes/../x.json")) << "absent paths compare as written";
    EXPECT_FALSE(IsInsideFolder("pack/assets", "pack/x.json"));
}

TEST(ConfinedName, NeverClimbsAboveItsStart) {
    // Counting depth along the path, "a/b/../../c" goes 1, 2, 1, 0, 1 and never drops below its
    // start.
    for (const char* ok : {"wall", "interrogation/wall", "a/../b", "./a", "a//b", "a/b/../../c"})
        EXPECT_TRUE(IsConfinedName(ok)) << ok;
    // "a/../../x" goes 1, 0, -1, so it is refused although it ends on a plain name. The last entry
    // passes its length because a bare literal would stop at the zero byte and become the valid
    // name "a".
    for (const std::string& bad : std::vector<std::string>{"", "..", "../x", "/etc/passwd", "a/../../x", "a/b/../../../x",
                                                           "x/../../y", std::string("a\0b", 3)})
        EXPECT_FALSE(IsConfinedName(bad)) << bad;
}

TEST(AssetsRoot, TheFirstGivenPlaceWins) {
    struct Case {
        const char* explicitRoot;
        const char* env;
        const char* scene;
        const char* expected;
    };
    // An empty string counts as not given, for the argument and for the variable alike. A scene
    // path gives the parent of the folder that holds the scenes: "/x/scenes/office.json" gives
    // "/x", and a bare "office.json" lies in the current folder, whose parent is "..".
    const Case cases[] = {
        {"/given", "/env", "/x/scenes/office.json", "/given"},
        {"", "/env", "/x/scenes/office.json", "/env"},
        {"", "", "/x/scenes/office.json", "/x"},
        {"", nullptr, "/x/scenes/sub/../office.json", "/x"},
        {"", nullptr, "scenes/office.json", "."},
        {"", nullptr, "office.json", ".."},
    };
    for (const Case& c : cases) {
        ScopedEnv env("KRIMBLE_ASSETS", c.env);
        EXPECT_EQ(ResolveAssetsRoot(c.explicitRoot, c.scene), c.expected) << c.scene;
    }
    // Nothing given, in a build folder (no installed assets beside it): the source tree's.
    ScopedEnv env("KRIMBLE_ASSETS", nullptr);
    const fs::path root = ResolveAssetsRoot();
    EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_TRUE(fs::is_regular_file(root / "scenes" / "office.json")) << root;
}

TEST(UserDataFolder, FollowsXdgAndIgnoresARelativeValue) {
    struct Case {
        const char* data;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg", "/home/q", "/xdg/krimble"},
        {"relative", "/home/q", "/home/q/.local/share/krimble"},
        {nullptr, "/home/q", "/home/q/.local/share/krimble"},
        {nullptr, nullptr, "krimble"},
    };
    for (const Case& c : cases) {
        // Both variables are set for each row, since the real HOME of whoever runs the tests would
        // otherwise decide the fallback. With neither set, the result is a relative path.
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.expected);
    }
}

}  // namespace
}  // namespace krimble::test
