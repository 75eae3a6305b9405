// Hostile scene files: nesting, include graphs, confinement and the limits of a load each end in
// problem lines, never in a crash, a hang or memory beyond the limits.

#include "platform/core/core.h"
#include "platform/core/files.h"
#include "platform/scene/scene_file.h"
#include "support/package_files.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

// Gives the loader scenes that are too deep, too large, include each other many times over or
// point outside their folder, and checks the exact problem lines and what still loads. Dial
// carries a list field so that a value of any shape can be put in a component. Repeat, Chain and
// DialWith build texts too large to write out, and Parse also runs the trial build. The include
// tests serve files from memory, while SceneConfinement makes a real folder, since links and FIFOs
// need one.
class Dial : public Component {
    KRIMBLE_COMPONENT(Dial)
public:
    std::vector<int> marks;
    void Describe(Reflect& r) override { r.Field("marks", marks); }
};
KRIMBLE_TEST_COMPONENT(Dial);

std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A chain of objects each the only child of the one before: {"name": "a", "children": [...]}.
std::string Chain(std::size_t depth) {
    // Each object opens two JSON levels, its own and its `children` array, so 257 objects make 2 +
    // 2 * 257 = 516 levels. kMaxNesting has to leave room for that, or the object limit would not
    // get its own message.
    return R"({"objects": [)" + Repeat(R"({"name": "a", "children": [)", depth) + Repeat("]}", depth) + "]}";
}

// An object with one Dial whose marks hold `value`.
std::string DialWith(const std::string& value) {
    return R"({"objects": [{"name": "A", "components": [{"component": "Dial", "marks": )" + value + "}]}]}";
}

// The problems of parsing and a trial build, as --check-scene gives them.
std::vector<std::string> Parse(const std::string& text) { return CheckSceneText("t.json", text); }

TEST(SceneLimits, NestingIsRefusedBeforeItIsWalked) {
    // The path of the last object allowed, 255 times "a/" and a final "a": the complaint is about
    // its `children`, not about the object below.
    const std::string deepest = "/" + Repeat("a/", SceneFile::kMaxObjectDepth - 1) + "a";
    const std::string nesting = "t.json: /: : nested deeper than " + std::to_string(SceneFile::kMaxNesting) +
                                " levels of arrays and objects";
    const std::string tooDeepValue = "t.json: /A: Dial.marks: nested deeper than 64 levels";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // Values come in pairs around 64: at the limit reading goes on and meets an ordinary type
    // error, one deeper is refused for its depth. The last text is not closed, yet gives the
    // nesting line and no syntax error, so the depth check cannot wait for a complete parse.
    const Case cases[] = {
        {"objects at the limit", Chain(SceneFile::kMaxObjectDepth), {}},
        {"one level more", Chain(SceneFile::kMaxObjectDepth + 1),
         {"t.json: " + deepest + ": children: objects nested deeper than 256 levels"}},
        {"objects 20 000 deep", Chain(20000), {nesting}},
        {"a value at the limit", DialWith(Repeat("[", 64) + Repeat("]", 64)),
         {"t.json: /A: Dial.marks[0]: expected int, got array"}},
        {"a value one level deeper", DialWith(Repeat("[", 65) + Repeat("]", 65)), {tooDeepValue}},
        {"records count as levels", DialWith(Repeat(R"({"k": )", 65) + "1" + Repeat("}", 65)), {tooDeepValue}},
        {"a value a million deep", DialWith(Repeat("[", 1000000) + Repeat("]", 1000000)), {nesting}},
        {"a million deep and unclosed", Repeat("[", 1000000), {nesting}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.lines) << c.what;
}

TEST(SceneLimits, ALoadStopsAtItsLimitsWithOneLine) {
    const std::string objects = std::to_string(SceneFile::kMaxObjects);
    const auto objectList = [](std::size_t n, const std::string& one) {
        std::string s = R"({"objects": [)";
        for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + one;
        return s + "]}";
    };
    struct Case {
        const char* what;
        std::string text;
        std::string last;  // the load's last line; empty: no problem at all
        bool parsed;
    };
    // Totals go just past their limits: 50001 objects with two Dials make 100002 components, and a
    // million "0," with a last 0 make 1000001 numbers. substr(1) drops the opening brace so that
    // the templates and the objects share one top-level object. A name that is too long is a
    // mistake in one object and does not stop the load, so that case still parses.
    const Case cases[] = {
        {"objects at the limit", objectList(SceneFile::kMaxObjects, R"({"name": "o"})"), "", true},
        {"one object more", objectList(SceneFile::kMaxObjects + 1, R"({"name": "o"})"),
         "t.json: /o: : the load passes " + objects + " objects (its files together); it stops here", false},
        {"templates count too",
         R"({"templates": [{"name": "T"}], )" + objectList(SceneFile::kMaxObjects, R"({"name": "o"})").substr(1),
         "t.json: /o: : the load passes " + objects + " objects (its files together); it stops here", false},
        {"components", objectList(SceneFile::kMaxComponents / 2 + 1, R"({"name": "o", "components": [{"component": "Dial"}, {"component": "Dial"}]})"),
         "t.json: /o: Dial: the load passes 100000 components (its files together); it stops here", false},
        {"values", DialWith("[" + Repeat("0,", SceneFile::kMaxValues) + "0]"),
         "t.json: /: : the load passes 1000000 JSON values (its files together); it stops here", false},
        {"a name too long", R"({"objects": [{"name": ")" + std::string(SceneFile::kMaxNameBytes + 1, 'n') + R"("}]})",
         "t.json: /[0]: name: longer than 256 bytes", true},
        {"a name at the limit", R"({"objects": [{"name": ")" + std::string(SceneFile::kMaxNameBytes, 'n') + R"("}]})", "",
         true},
    };
    for (const Case& c : cases) {
        // Parsed only: building a hundred thousand objects is not what is tested here.
        std::vector<std::string> lines;
        const bool parsed = SceneFile::FromText("t.json", c.text, lines) != nullptr;
        EXPECT_EQ(parsed, c.parsed) << c.what;
        if (c.last.empty()) EXPECT_EQ(lines, std::vector<std::string>{}) << c.what;
        else EXPECT_EQ(lines.empty() ? "" : lines.back(), c.last) << c.what;
    }
}

TEST(SceneLimits, ProblemLinesStopAtTheirLimitWithANote) {
    std::string text = R"({"objects": [)";
    // 150 objects with one mistake each give more than the 100 lines kept; the note comes on top
    // of them, hence 101.
    for (int i = 0; i < 150; ++i) text += std::string(i ? "," : "") + R"({"name": "o", "colour": 1})";
    const auto lines = Parse(text + "]}");
    ASSERT_EQ(lines.size(), SceneFile::kMaxProblems + 1);
    EXPECT_EQ(lines.front(), "t.json: /o: colour: unknown object key");
    EXPECT_EQ(lines.back(), "t.json: /: : more problems follow; only the first 100 are listed");
}

// Counts the reads of each path, over files in memory.
class CountingFiles : public PackageFiles {
public:
    // Holds the map by reference because SetFileSource takes this object over; the caller's map
    // has to outlive it to be read afterwards.
    explicit CountingFiles(std::map<std::string, int>& reads) : reads_(reads) {}
    FileRead Read(const std::string& path, std::size_t maxBytes) override {
        ++reads_[path];
        return PackageFiles::Read(path, maxBytes);
    }

private:
    std::map<std::string, int>& reads_;
};

TEST(SceneIncludes, EachFileIsReadOnceAndAddsItsObjectsOnce) {
    // Twenty-five files that each include the next one twice: 2^25 inclusions if each were read
    // every time it is named.
    std::map<std::string, int> reads;
    auto package = std::make_unique<CountingFiles>(reads);
    constexpr int kFiles = 25;
    // File i names file i + 1 twice in one list, and the last includes nothing. Each file adds a
    // single object, so a second inclusion would show in the object count even if the file were
    // not read again.
    for (int i = 0; i < kFiles; ++i) {
        const std::string next = "b" + std::to_string(i + 1) + ".json";
        const std::string own = R"({"name": "o)" + std::to_string(i) + R"("})";
        package->files["pack/b" + std::to_string(i) + ".json"] =
            i + 1 < kFiles ? R"({"include": [")" + next + R"(", ")" + next + R"("], "objects": [)" + own + "]}"
                           : R"({"objects": [)" + own + "]}";
    }
    // Two parts that share one file of templates.
    package->files["pack/shop.json"] = R"({"include": ["parts/shop.json", "parts/desk.json", "b0.json"]})";
    package->files["pack/parts/shop.json"] = R"({"include": ["common.json"], "objects": [{"name": "Shop"}]})";
    package->files["pack/parts/desk.json"] = R"({"include": ["./common.json"], "objects": [{"name": "Desk"}]})";
    package->files["pack/parts/common.json"] = R"({"templates": [{"name": "Coin"}]})";
    SetFileSource(std::move(package));
    std::vector<std::string> problems;
    const auto file = SceneFile::Parse("pack/shop.json", problems);
    SetFileSource(nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{});
    // common.json is named once plainly and once as ./common.json; a count of 1 means both are
    // brought to the same path before they are compared.
    for (const auto& [path, n] : reads) EXPECT_EQ(n, 1) << path;
    EXPECT_EQ(reads.size(), static_cast<std::size_t>(kFiles) + 4);
    EXPECT_EQ(file->templates().size(), 1u);
    ASSERT_EQ(file->objects().size(), static_cast<std::size_t>(kFiles) + 2);
    EXPECT_EQ(file->objects()[0].name, "Shop");
    // Shop and Desk take places 0 and 1. The b files come after them from the inside out, starting
    // with o24, which makes 27 objects in all.
    EXPECT_EQ(file->objects()[2].name, "o24") << "an included file's objects come first, the deepest first";
}

// Two braces and the spaces between them make exactly 33 MiB that is also valid JSON, so size is
// the one thing to complain of: 33 + 33 = 66 is over 64. c.json is tiny and gets no line, because
// the load has stopped by then.
TEST(SceneIncludes, TheBytesOfALoadAreLimitedTogether) {
    // Two parts of 33 MiB: each under the limit alone, not together.
    const std::string part = "{" + std::string((std::size_t{33} << 20) - 2, ' ') + "}";
    auto package = std::make_unique<PackageFiles>();
    package->files["pack/s.json"] = R"({"include": ["a.json", "b.json", "c.json"]})";
    package->files["pack/a.json"] = part;
    package->files["pack/b.json"] = part;
    package->files["pack/c.json"] = "{}";
    SetFileSource(std::move(package));
    std::vector<std::string> problems;
    const auto file = SceneFile::Parse("pack/s.json", problems);
    SetFileSource(nullptr);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{"pack/s.json: /: include: cannot read 'b.json' (the files of the "
                                                 "load pass 64 MiB together); it stops here"});
}

class SceneConfinement : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a string it can change, and
        // `dir` is taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "krimble-confine-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "assets" / "scenes");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "settings.json") << R"({"ad_sdk_key": "secret"})";
        // Saved before it is replaced; the root outlasts this fixture, so TearDown has to restore
        // it for later tests.
        previousRoot = AssetsRoot();
        SetAssetsRoot((dir / "assets").string());
    }
    void TearDown() override {
        SetAssetsRoot(previousRoot);
        // remove_all deletes links themselves and does not follow them, so /dev/zero is left
        // alone.
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string previousRoot;
};

TEST_F(SceneConfinement, IncludesResolveInsideTheAssetsFolder) {
    const fs::path scenes = dir / "assets" / "scenes";
    std::ofstream(scenes / "part.json") << R"({"objects": [{"name": "Part"}]})";
    std::ofstream(dir / "assets" / "shared.json") << R"({"objects": [{"name": "Shared"}]})";
    // This link and the next lie inside the allowed folder but lead out of it, so an include must
    // be judged by where it ends up. Reading /dev/zero would have no end.
    fs::create_symlink("/dev/zero", scenes / "zero.json");
    fs::create_symlink(dir / "data", scenes / "data");
    // An ordinary open of a FIFO for reading waits until someone opens it for writing, and nobody
    // does here, so the loader has to notice its type without getting stuck.
    ASSERT_EQ(mkfifo((scenes / "fifo.json").c_str(), 0600), 0);
    const std::string scene = (scenes / "s.json").string();
    std::ofstream(scene) << R"({"include": ["part.json", "../shared.json", "/dev/zero", "../../data/settings.json",
                                "zero.json", "data/settings.json", "fifo.json", "sub/../part.json"]})";
    std::vector<std::string> problems;
    const auto file = SceneFile::Parse(scene, problems);
    // Refused includes leave problem lines but do not cost the scene its other parts.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            scene + ": /: include: '/dev/zero' is an absolute path; an include names a file "
                                    "relative to the including one",
                            scene + ": /: include: '../../data/settings.json' is outside the assets folder",
                            scene + ": /: include: 'zero.json' is outside the assets folder",
                            scene + ": /: include: 'data/settings.json' is outside the assets folder",
                            scene + ": /: include: cannot read 'fifo.json' (is a FIFO, not a regular file)",
                        }));
    ASSERT_EQ(file->objects().size(), 2u) << "the same part by another name is read once";
    EXPECT_EQ(file->objects()[0].name, "Part");
    EXPECT_EQ(file->objects()[1].name, "Shared");
}

TEST_F(SceneConfinement, AScenePutElsewhereMayIncludeBesideItself) {
    // Tests and tools keep scenes of their own outside the assets folder.
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "panel.json") << R"({"objects": [{"name": "Panel"}]})";
    const std::string scene = (dir / "elsewhere" / "s.json").string();
    // The second path goes through the assets folder and comes back to assets/x.json, which is
    // allowed; the third is neither beside the scene nor in the assets.
    std::ofstream(scene) << R"({"include": ["panel.json", "../assets/scenes/../x.json", "../data/settings.json"]})";
    std::ofstream(dir / "assets" / "x.json") << R"({"objects": [{"name": "X"}]})";
    std::vector<std::string> problems;
    const auto file = SceneFile::Parse(scene, problems);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(problems,
              std::vector<std::string>{scene + ": /: include: '../data/settings.json' is outside the assets folder"});
    EXPECT_EQ(file->objects().size(), 2u);
}

}  // namespace
}  // namespace krimble::test
