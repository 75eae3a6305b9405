// Scene files: building, references, templates, and the exact problem line of each mistake.

#include "platform/core/core.h"
#include "platform/scene/scene_file.h"
#include "support/package_files.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace krimble::test {
namespace {

// Turns JSON scene text into live objects and checks both the result and the exact problem line
// for each mistake. Panel has a field of each kind these scenes fill (number, list, object,
// component and template reference), a contract of its own, and a class-wide count of Awake calls.
// Mistakes in a single text go through Check, with no file on disk; the SceneFiles fixture writes
// real files for includes and live loading. The last test swaps in a file source held in memory
// and takes it out again before it asserts.
class Panel : public Component {
    KRIMBLE_COMPONENT(Panel)
public:
    int stages = 0;
    GameObject* marker = nullptr;
    Panel* next = nullptr;
    GameObject* coinTemplate = nullptr;
    std::vector<int> order;
    static inline int awakened = 0;
    void Describe(Reflect& r) override {
        r.Field("stages", stages);
        r.Field("marker", marker);
        r.Field("next", next);
        r.Field("coinTemplate", coinTemplate);
        r.Field("order", order);
        // Registered so that a scene which tries to set it gets a message of its own instead of
        // "unknown field".
        r.ClassField("awakened", awakened);
    }
    void Awake() override { ++awakened; }
    // The scene promises `stages` children, addressed by index.
    void CheckContract(ContractReport& report) const override {
        // Fewer children than promised is a problem, more is not. The name passed here becomes the
        // field in the line: stages 2 with one child gives "Panel.stages: needs 2 children, has
        // 1".
        if (transform()->childCount() < stages)
            report.Problem(*this, "stages", "needs " + std::to_string(stages) + " children, has " +
                                                std::to_string(transform()->childCount()));
        // Reports every bad index, not just the first: with stages left at 0, order [0, 3] gives
        // two lines.
        for (int i : order)
            if (i < 0 || i >= stages) report.Problem(*this, "order", "index " + std::to_string(i) + " out of range");
    }
};
KRIMBLE_TEST_COMPONENT(Panel);

std::vector<std::string> Check(const std::string& text) { return CheckSceneText("t.json", text); }

struct Case {
    const char* what;
    const char* scene;
    std::vector<std::string> lines;
};

TEST(SceneValidation, EachMistakeGivesItsLine) {
    // Lines are compared whole and in order. The layer 4294967336 is 2^32 + 40, which cut to an
    // int would be 40 and give the wrong message; the last case shows that checking goes on past
    // the first mistake.
    const Case cases[] = {
        {"not json", R"({"objects": [)", {}},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"component": "Nope"}]}]})",
         {"t.json: /A: Nope: unknown component type"}},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"component": "Panel", "stagez": 1}]}]})",
         {"t.json: /A: Panel.stagez: unknown field"}},
        {"wrong value type", R"({"objects": [{"name": "A", "components": [{"component": "Panel", "stages": "3"}]}]})",
         {"t.json: /A: Panel.stages: expected int, got string"}},
        {"dangling reference",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"component": "Panel", "marker": "/A/C"}]}]}]})",
         {"t.json: /A/B: Panel.marker: dangling reference '/A/C'"}},
        {"reference without the component",
         R"({"objects": [{"name": "A", "components": [{"component": "Panel", "next": "/B"}]}, {"name": "B"}]})",
         {"t.json: /A: Panel.next: '/B' has no Panel"}},
        {"missing child by index",
         R"({"objects": [{"name": "A", "components": [{"component": "Panel", "stages": 2}], "children": [{"name": "x"}]}]})",
         {"t.json: /A: Panel.stages: needs 2 children, has 1"}},
        {"contract index", R"({"objects": [{"name": "A", "components": [{"component": "Panel", "order": [0, 3]}]}]})",
         {"t.json: /A: Panel.order: index 0 out of range", "t.json: /A: Panel.order: index 3 out of range"}},
        {"bad object keys", R"({"objects": [{"name": "A", "layer": 40, "colour": 1, "position": [1, 2]}]})",
         {"t.json: /A: colour: unknown object key", "t.json: /A: layer: must be 0 to 31, got 40",
          "t.json: /A: position: expected vector3 [x, y, z], got array of 2"}},
        {"nameless object", R"({"objects": [{"tag": "x"}]})", {"t.json: /[0]: name: missing"}},
        {"layer beyond int", R"({"objects": [{"name": "A", "layer": 4294967336}]})",
         {"t.json: /A: layer: expected int, got a number out of range"}},
        {"class-wide field", R"({"objects": [{"name": "A", "components": [{"component": "Panel", "awakened": 3}]}]})",
         {"t.json: /A: Panel.awakened: a class-wide field cannot be set by the scene"}},
        {"unknown top-level key", R"({"object": []})", {"t.json: /: object: unknown top-level key"}},
        {"all problems together",
         R"({"objects": [{"name": "A", "components": [{"component": "Nope"}, {"component": "Panel", "stages": true}]},
                          {"name": "B", "components": [{"component": "Panel", "marker": "/Z"}]}]})",
         {"t.json: /A: Nope: unknown component type", "t.json: /A: Panel.stages: expected int, got bool",
          "t.json: /B: Panel.marker: dangling reference '/Z'"}},
    };
    for (const Case& c : cases) {
        auto got = Check(c.scene);
        // The rest of this line is the JSON library's own wording, so only its start is fixed and
        // `lines` is left empty.
        if (std::string(c.what) == "not json") {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].rfind("t.json: /: : not valid JSON", 0), 0u) << got[0];
            continue;
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("krimble_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "parts");
        Process::Relaunch();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The unnamed stream closes at the end of its statement, so the text is written out before the
    // path is returned. Folders in `name` must exist already; SetUp makes `parts`.
    std::string Write(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    std::filesystem::path dir;
};

TEST_F(SceneFiles, BuildsReferencesTemplatesAndIncludesThenAwakens) {
    Write("parts/coins.json", R"({"templates": [{"name": "Coin", "tag": "Gold", "children": [{"name": "Shine"}]}],
                                  "objects": [{"name": "Shop"}]})");
    // Game refers to /Hud/Bar, which comes later in the file, so a reference cannot be resolved at
    // the moment it is read. '#Coin' names a template, here one from the included file.
    const std::string scene = Write("office.json", R"({
        "include": ["parts/coins.json"],
        "objects": [
            {"name": "Game", "components": [{"component": "Panel", "stages": 1, "next": "/Hud/Bar",
                                               "marker": "/Hud/Bar", "coinTemplate": "#Coin"}],
             "children": [{"name": "Stage0", "active": false}]},
            {"name": "Hud", "position": [1, 2, 3], "rotation": [0, 90, 0],
             "children": [{"name": "Bar", "layer": 5, "components": [{"component": "Panel", "enabled": false}]}]}
        ]})");
    Engine engine;
    EXPECT_TRUE(RegisterSceneFile(engine, "office", scene).empty());
    EXPECT_EQ(Panel::awakened, 0) << "the trial build awakens nothing";
    ASSERT_TRUE(engine.LoadSceneNow("office"));
    // Game's Panel and Bar's: a disabled component on an active object is awakened too.
    EXPECT_EQ(Panel::awakened, 2);

    auto* game = GameObject::Find("Game")->GetComponent<Panel>();
    GameObject* bar = engine.FindByPath("/Hud/Bar");
    EXPECT_EQ(game->marker, bar);
    EXPECT_EQ(game->next, bar->GetComponent<Panel>());
    EXPECT_FALSE(bar->GetComponent<Panel>()->enabled());
    EXPECT_EQ(bar->layer, 5);
    EXPECT_NEAR(bar->transform()->position().y, 2.f, 1e-5);
    EXPECT_FALSE(engine.FindByPath("/Game/Stage0")->activeSelf());
    ASSERT_NE(game->coinTemplate, nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Gold"), nullptr) << "templates are not live objects";
    ASSERT_GE(engine.roots().size(), 3u);
    EXPECT_EQ(engine.roots()[1]->name, "Shop") << "an included file's objects come before the file's own";

    // The copy can be found by tag where its template could not, and it brings the child Shine
    // with it.
    GameObject* coin = Instantiate(game->coinTemplate, Vector3(0, 1, 0), kIdentity);
    EXPECT_TRUE(coin->activeInHierarchy());
    EXPECT_EQ(GameObject::FindWithTag("Gold"), coin);
    EXPECT_EQ(coin->transform()->childCount(), 1);

    // The two Panels are built and awakened again, 2 + 2 = 4, by the end of the next Tick. The
    // coin was instantiated and is not among the file's objects, so it does not come back.
    SceneManager::ReloadActive();
    engine.Tick(0.02);
    EXPECT_EQ(Panel::awakened, 4) << "a reload builds the scene again from the parsed data";
    EXPECT_EQ(GameObject::FindWithTag("Gold"), nullptr);
}

TEST_F(SceneFiles, IncludeProblemsNameTheirFile) {
    Write("parts/bad.json", R"({"templates": [{"name": "T", "components": [{"component": "Nope"}]}]})");
    Write("parts/self.json", R"({"include": ["self.json"]})");
    // An include is looked up beside the file that names it, so "self.json" inside `parts` leads
    // back to itself. A fault inside a part is reported under the part's path, a failed read under
    // the including file's.
    const std::string scene = Write(
        "s.json", R"({"include": ["parts/bad.json", "parts/missing.json", "parts/self.json", "parts"], "objects": []})");
    const auto got = CheckSceneFile(scene);
    const std::string bad = (dir / "parts/bad.json").string();
    EXPECT_EQ(got, (std::vector<std::string>{
                       bad + ": /#templates/T: Nope: unknown component type",
                       scene + ": /: include: cannot read 'parts/missing.json'",
                       (dir / "parts/self.json").string() + ": /: include: 'self.json' includes itself",
                       scene + ": /: include: cannot read 'parts' (is a folder)",
                   }));
}

TEST_F(SceneFiles, AreReadThroughTheFileSeam) {
    auto package = std::make_unique<PackageFiles>();
    package->files["pack/scenes/office.json"] = R"({"include": ["parts/hud.json"], "objects": [{"name": "Game"}]})";
    package->files["pack/scenes/parts/hud.json"] = R"({"objects": [{"name": "Hud"}]})";
    // The seam takes ownership, so the files have to be filled in before this line; `package` is
    // null after it.
    SetFileSource(std::move(package));
    std::vector<std::string> problems;
    const auto file = SceneFile::Parse("pack/scenes/office.json", problems);
    const auto missing = SceneFile::Parse("pack/scenes/none.json", problems);
    // Put back before the asserts: a failed ASSERT leaves the test at once, and later tests would
    // then read from this package.
    SetFileSource(nullptr);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->objects().size(), 2u);
    EXPECT_EQ(file->objects()[0].name, "Hud");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(problems, std::vector<std::string>{"pack/scenes/none.json: /: : cannot read the file"});
}

}  // namespace
}  // namespace krimble::test
