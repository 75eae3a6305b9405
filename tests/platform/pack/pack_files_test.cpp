// The packed assets: entries read whole under the pack's root within the caller's limit, other
// paths handed on, archives and entries that are damaged or hostile refused with one line.
// Archives are made here with libzip's writer, then some are patched byte by byte.

#include "platform/pack/pack_files.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;  // ending in '/': a folder entry
    std::string bytes;
    bool stored = false;  // not deflated
};

class Pack : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "krimble-pack-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        SetFileSource(nullptr);
        fs::remove_all(dir);
    }

    // A zip of these entries at DIR/NAME; its path.
    std::string Zip(const std::string& name, const std::vector<Entry>& entries) {
        const std::string path = (dir / name).string();
        int error = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(z, nullptr);
        for (const Entry& e : entries) {
            if (!e.name.empty() && e.name.back() == '/') {
                EXPECT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << e.name;
                continue;
            }
            zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
            const zip_int64_t at = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(at, 0) << e.name;
            if (e.stored) zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
        }
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }
    std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    // Every occurrence of `from` in the file replaced by `to` (of the same length).
    void Patch(const std::string& path, const std::string& from, const std::string& to) {
        std::string b = Bytes(path);
        ASSERT_EQ(from.size(), to.size());
        std::size_t n = 0;
        for (auto at = b.find(from); at != std::string::npos; at = b.find(from, at + 1), ++n) b.replace(at, to.size(), to);
        ASSERT_GT(n, 0u) << "nothing to patch";
        Write(fs::path(path).filename().string(), b);
    }
    std::unique_ptr<PackFiles> Open(const std::string& path, std::string& error,
                                    std::unique_ptr<FileSource> fallback = nullptr) {
        auto bytes = OpenArchiveFile(path, error);
        if (!bytes) return nullptr;
        return PackFiles::Open(std::move(bytes), path, std::move(fallback), error);
    }

    fs::path dir;
};

TEST_F(Pack, EntriesAreReadWholeUnderTheRootWithinTheLimit) {
    const std::string big(300'000, 'k');  // several inflate calls
    const std::string pak = Zip("assets.pak", {{"scenes/office.json", "{\"objects\": []}"},
                                               {"textures/walls/oak.png", "PNG!", true},
                                               {"sounds/", ""},
                                               {"empty.txt", ""},
                                               {"big.bin", big}});
    std::string error;
    auto pack = Open(pak, error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->fileCount(), 4u);

    struct Case {
        std::string path;
        std::size_t limit;
        FileProblem problem;
        std::string what;
        std::string bytes;
    };
    const Case cases[] = {
        {pak + "/scenes/office.json", 1024, FileProblem::NONE, "", "{\"objects\": []}"},
        {pak + "/textures/walls/oak.png", 4, FileProblem::NONE, "", "PNG!"},  // exactly the limit
        {pak + "/textures/walls/oak.png", 3, FileProblem::TOO_LARGE, "larger than the limit of 3 bytes", ""},
        {pak + "/big.bin", big.size(), FileProblem::NONE, "", big},
        {pak + "/big.bin", 256 * 1024, FileProblem::TOO_LARGE, "larger than the limit of 256 KiB", ""},
        {pak + "/empty.txt", 0, FileProblem::NONE, "", ""},
        // Written other ways, the same entry.
        {pak + "/scenes/../scenes/./office.json", 1024, FileProblem::NONE, "", "{\"objects\": []}"},
        {pak + "//scenes//office.json", 1024, FileProblem::NONE, "", "{\"objects\": []}"},
        // Folders: an explicit entry, one implied by its files, the pack's root itself.
        {pak + "/sounds", 1024, FileProblem::FOLDER, "is a folder", ""},
        {pak + "/textures/walls/", 1024, FileProblem::FOLDER, "is a folder", ""},
        {pak, 1024, FileProblem::FOLDER, "is a folder", ""},
        {pak + "/scenes/missing.json", 1024, FileProblem::NOT_FOUND, "no such file", ""},
        {pak + "/scenes/office.json/x", 1024, FileProblem::NOT_FOUND, "no such file", ""},
    };
    for (const Case& c : cases) {
        const FileRead r = pack->Read(c.path, c.limit);
        EXPECT_EQ(r.problem, c.problem) << c.path;
        EXPECT_EQ(r.what, c.what) << c.path;
        EXPECT_EQ(r.bytes, c.bytes) << c.path;
        EXPECT_EQ(r.path, c.path);
    }
    // A relative way to the same pack.
    const std::string cwd = fs::current_path().string();
    fs::current_path(dir);
    EXPECT_EQ(pack->Read("assets.pak/scenes/office.json", 1024).bytes, "{\"objects\": []}");
    fs::current_path(cwd);
}

TEST_F(Pack, PathsOutsideTheRootGoToTheFileSystem) {
    const std::string pak = Zip("assets.pak", {{"a.json", "in the pack"}});
    Write("settings.json", "on disk");
    fs::create_directory(dir / "assets.pak2");
    Write("assets.pak2/a.json", "a sibling whose name starts like the pack's");
    std::string error;
    auto pack = Open(pak, error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->Read((dir / "settings.json").string(), 100).bytes, "on disk");
    EXPECT_EQ(pack->Read(pak + "2/a.json", 100).bytes, "a sibling whose name starts like the pack's");
    EXPECT_EQ(pack->Read(pak + "/a.json", 100).bytes, "in the pack");
}

TEST_F(Pack, ArchivesThatCannotServeAreRefusedWithOneLine) {
    const std::string good = Zip("good.pak", {{"scenes/office.json", std::string(2000, 'x')}});
    const std::string whole = Bytes(good);
    struct Case {
        std::string name;
        std::string path;
        std::string error;  // a part of the one line
    };
    std::vector<Case> cases = {
        {"no file", (dir / "missing.pak").string(), "missing.pak: no such file"},
        {"a folder", dir.string(), ": is a folder"},
        {"not a zip", Write("text.pak", "just some text, long enough to hold a zip's end record"), "Not a zip archive"},
        {"empty", Write("empty.pak", ""), "empty.pak: holds no files"},
        {"no files", Zip("folders.pak", {{"scenes/", ""}}), "folders.pak: holds no files"},
        {"cut short", Write("short.pak", whole.substr(0, whole.size() / 2)), "not a readable pack"},
        {"climbs out", Zip("up.pak", {{"../settings.json", "x"}}), "entry '../settings.json' is not a plain path"},
        {"absolute", Zip("abs.pak", {{"/etc/passwd", "x"}}), "entry '/etc/passwd' is not a plain path"},
        {"written oddly", Zip("odd.pak", {{"a/./b.json", "x"}}), "entry 'a/./b.json' is not a plain path"},
        {"file and folder", Zip("both.pak", {{"a", "x"}, {"a/b", "y"}}), "'a' is both a file and a folder"},
    };
    ASSERT_EQ(mkfifo((dir / "fifo.pak").c_str(), 0600), 0);  // no writer: a blocking open would hang
    cases.push_back({"a FIFO", (dir / "fifo.pak").string(), "fifo.pak: is not a regular file"});
    // Two entries of one name: libzip's writer will not make them, so one name is patched.
    const std::string twice = Zip("twice.pak", {{"dup1", "a"}, {"dup2", "b"}});
    Patch(twice, "dup2", "dup1");
    cases.push_back({"a name twice", twice, "entry 'dup1' appears twice"});

    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Open(c.path, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST_F(Pack, DamagedEntriesAreRefusedNotServed) {
    // A stored entry whose bytes changed fails its checksum; a deflated one whose recorded size
    // is smaller than what it inflates to is refused rather than read past its size.
    const std::string text(1000, 'a');
    const std::string stored = Zip("stored.pak", {{"a.txt", "Krimble's stored bytes", true}});
    Patch(stored, "stored bytes", "STORED BYTES");
    const std::string deflated = Zip("deflated.pak", {{"b.txt", text}});
    // The size field (1000, little-endian) in the local and the central header, made 10.
    Patch(deflated, std::string("\xe8\x03\x00\x00", 4) + "\x05\x00", std::string("\x0a\x00\x00\x00", 4) + "\x05\x00");
    const std::pair<std::string, std::string> damaged[] = {{stored, "/a.txt"}, {deflated, "/b.txt"}};
    for (const auto& [pak, entry] : damaged) {
        std::string error;
        auto pack = Open(pak, error);
        ASSERT_TRUE(pack) << error;
        const FileRead r = pack->Read(pak + entry, 1 << 20);
        EXPECT_EQ(r.problem, FileProblem::UNREADABLE) << pak;
        EXPECT_EQ(r.what.rfind("is damaged in the pack (", 0), 0u) << r.what;
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST_F(Pack, TheSeamReadsFromThePackOnceItIsInUse) {
    const std::string pak = Zip("assets.pak", {{"scenes/office.json", "packed scene"}});
    Write("settings.json", "beside");
    std::string error;
    ASSERT_TRUE(UseAssetsPack(OpenArchiveFile(pak, error), pak, error)) << error;
    EXPECT_EQ(ReadFile(pak + "/scenes/office.json", 100).bytes, "packed scene");
    EXPECT_EQ(ReadFile((dir / "settings.json").string(), 100).bytes, "beside");  // the disk behind it
    // A pack that does not open leaves the seam as it was.
    EXPECT_FALSE(UseAssetsPack(OpenArchiveFile(Write("bad.pak", "not a zip"), error), "bad.pak", error));
    EXPECT_EQ(ReadFile(pak + "/scenes/office.json", 100).bytes, "packed scene");
    SetFileSource(nullptr);
    EXPECT_EQ(ReadFile(pak + "/scenes/office.json", 100).problem, FileProblem::NOT_FOUND);
}

}  // namespace
}  // namespace krimble::test
