// Choosing and showing the suspect model, and the scene's promises about the model list.

#include "case_fixture.h"
#include "platform/core/codec.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene_file.h"
#include "suspect/ragdoll_manager.h"

#include <fstream>
#include <set>
#include <sstream>

namespace krimble::test {
namespace {

class SuspectModelTest : public CaseTest {
protected:
    void SetUp() override {
        CaseTest::SetUp();
        // Must be set before Load, which reads it: at 0 the scene would open on the first-start
        // panel with the case already running.
        GameConst::firstGame = 1;
        Load();
        // A body component that is never awoken: only the mesh and face slot are read.
        GameObject* body = engine.CreateObject("Body");
        // Switched off before the component is added, so adding it does not wake it; the static
        // slot is therefore filled by hand.
        body->SetActive(false);
        RagdollManager::instance = body->AddComponent<RagdollManager>();
    }
    // Looks through both groups, men first, and reads each model's own flag, so a hidden parent
    // does not remove a model from the result.
    std::vector<GameObject*> ShownModels() {
        std::vector<GameObject*> shown;
        for (const char* group : {"/Suspects/Men", "/Suspects/Women"})
            for (Transform* m : At(group)->transform()->children())
                if (m->gameObject->activeSelf()) shown.push_back(m->gameObject);
        return shown;
    }
};

TEST_F(SuspectModelTest, EachPickShowsExactlyTheChosenModelOfTheSuspectsSex) {
    struct Case {
        bool woman;
        int from, to;
    };
    for (const Case c : {Case{true, 10, 20}, Case{false, 0, 3}}) {
        SCOPED_TRACE(c.woman);
        GameConst::currentGidiklananKadin = c.woman;
        std::set<int> picked;
        // With even odds, 60 draws miss a given one of ten models with a chance of 0.9^60, about
        // 0.2 percent.
        for (int i = 0; i < 60; ++i) {
            km->GetPlayer();
            const int index = GameConst::krimbleCharIndex;
            ASSERT_GE(index, c.from);
            ASSERT_LT(index, c.to);
            picked.insert(index);
            GameObject* model = km->players[index].mainObject;
            EXPECT_EQ(km->currentPlayer.mainObject, model);
            // Comparing the whole list proves two things at once: the chosen model is on, and no
            // other model of either sex stayed on from the round before.
            EXPECT_EQ(ShownModels(), std::vector<GameObject*>{model});
            EXPECT_EQ(RagdollManager::instance->myMesh, model->GetComponent<SkinnedMeshRenderer>());
            EXPECT_EQ(RagdollManager::instance->myMaterialIndex, c.woman ? 1 : 0);
        }
        // Each pick was checked to lie in the range, so 10 different values for a woman (20 - 10)
        // or 3 for a man can only be the full group.
        EXPECT_EQ(static_cast<int>(picked.size()), c.to - c.from) << "every model of the group comes up";
    }
}

// SetPlayer reads the stored index as a position inside the suspect's group, whereas GetPlayer
// stores an entry of `players`. A stored 4 for a woman therefore shows W4, while 12 is rewritten
// to 0.
TEST_F(SuspectModelTest, SetPlayerShowsTheStoredModelOfTheGroupAndRepairsAnIndexOutOfIt) {
    struct Case {
        bool woman;
        int stored, kept;
        const char* shown;
    };
    // A woman's pick is stored as her entry of `players` (10 to 19), which is out of range
    // for her group: SetPlayer falls back to its first model.
    for (const Case c : {Case{false, 2, 2, "/Suspects/Men/M2"}, Case{true, 12, 0, "/Suspects/Women/W0"},
                         Case{true, 4, 4, "/Suspects/Women/W4"}}) {
        SCOPED_TRACE(c.shown);
        GameConst::currentGidiklananKadin = c.woman;
        GameConst::krimbleCharIndex = c.stored;
        km->SetPlayer();
        EXPECT_EQ(GameConst::krimbleCharIndex, c.kept);
        int shownInGroup = 0;
        for (Transform* m : At(c.woman ? "/Suspects/Women" : "/Suspects/Men")->transform()->children())
            shownInGroup += m->gameObject->activeSelf();
        EXPECT_EQ(shownInGroup, 1);
        EXPECT_TRUE(At(c.shown)->activeSelf());
    }
}

TEST_F(SuspectModelTest, AShortListAtRunTimeIsReportedAndKeepsTheShownModel) {
    // Leaves a woman only entries 10 and 11, so a pick of 12 to 19 finds no entry.
    km->players.resize(12);
    GameConst::currentGidiklananKadin = true;
    int refused = 0;
    for (int i = 0; i < 30; ++i) {
        const std::vector<GameObject*> before = ShownModels();
        // Emptied before the call so that the last captured line can only come from this pick.
        Log::ClearCapture();
        km->GetPlayer();
        // The drawn index is stored even when it has no entry, which is how the test tells a
        // refused pick from a good one.
        if (GameConst::krimbleCharIndex < 12) continue;
        ++refused;
        ASSERT_FALSE(Log::Captured().empty());
        EXPECT_NE(Log::Captured().back().text.find("no suspect model at players["), std::string::npos);
        EXPECT_EQ(ShownModels(), before);
    }
    EXPECT_GT(refused, 0);
}

// The fixture scene with one change, checked the way a scene file is loaded.
class SuspectContractTest : public ::testing::Test {
protected:
    // Reads the file afresh and returns a value of its own, so a change made for one case cannot
    // reach the next.
    static Json Fixture() {
        std::ifstream in(CaseTest::ScenePath());
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    // Returns a reference into the given scene, so edits land there; the manager must be the first
    // component of its object. If the object is missing, the failure is recorded and an empty
    // value lets the caller go on.
    static Json& Manager(Json& scene) {
        for (Json& o : scene["objects"])
            if (o["name"] == "KrimbleManager") return o["components"][0];
        ADD_FAILURE() << "no manager in the fixture";
        static Json none;
        return none;
    }
    // Gathers the messages of both stages in one list: reading the text, then building the objects
    // in a scratch engine.
    static std::vector<std::string> Problems(const Json& scene) {
        std::vector<std::string> problems;
        auto file = SceneFile::FromText("case.json", scene.dump(), problems);
        Engine scratch;
        scratch.BeginBuild();
        file->Build(scratch, &problems);
        // Loops over a copy of the roots, because destroying one may change the engine's own list.
        for (GameObject* r : std::vector<GameObject*>(scratch.roots())) scratch.Destroy(r);
        scratch.EndBuild();
        return problems;
    }
    // A substring is enough, so an expected text can leave out the object's path in front of the
    // field.
    static bool Reports(const std::vector<std::string>& problems, const std::string& part) {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
    static Json WithCatalogue(Json scene, bool femaleSuspect) {
        scene["objects"].push_back(Json::parse(R"({"name": "Catalogue", "components": [{"component": "GameConst",
            "listCaseProblems": [{"problemText": "The safe", "password": "472", "krimbledIsGirl": false}]}]})"));
        scene["objects"].back()["components"][0]["listCaseProblems"][0]["krimbledIsGirl"] = femaleSuspect;
        return scene;
    }
};

// The baseline for the tests below: if the unchanged fixture reported something, a match there
// might not come from their change.
TEST_F(SuspectContractTest, TheFixtureKeepsEveryPromise) {
    EXPECT_EQ(Problems(Fixture()), std::vector<std::string>{});
}

TEST_F(SuspectContractTest, TwentyEntriesAreNeededOnlyWhenACaseHasAFemaleSuspect) {
    const std::string shortList = "KrimbleManager.players: has 12 entries; a case with a female suspect draws entries 10 to 19";
    for (bool female : {true, false}) {
        SCOPED_TRACE(female);
        Json scene = WithCatalogue(Fixture(), female);
        // Cut from the end down to 12 entries, which still covers the three men and drops only
        // entries that women are drawn from.
        Json& players = Manager(scene)["players"];
        while (players.size() > 12) players.erase(players.size() - 1);
        EXPECT_EQ(Reports(Problems(scene), shortList), female);
    }
}

TEST_F(SuspectContractTest, BrokenLayoutsAreReportedWithTheObjectAndField) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* reported;
    };
    const Case cases[] = {
        {"more men than entries", [](Json& s) { Manager(s)["players"] = Json::array({Json::object(), Json::object()}); },
         "/KrimbleManager: KrimbleManager.players: has 2 entries for 3 male models"},
        {"an entry that is not its group's model",
         [](Json& s) { Manager(s)["players"][1]["mainObject"] = "/Suspects/Men/M2"; },
         "KrimbleManager.players[1]: must be model 1 of 'Men'"},
        {"a missing female model", [](Json& s) {
             // A female suspect in the catalogue makes entry 15 one that a case can draw.
             s = WithCatalogue(s, true);
             Manager(s)["players"][15]["mainObject"] = nullptr;
         },
         "KrimbleManager.players[15]: mainObject must be set"},
        {"a bubble without its tween holder",
         [](Json& s) { Manager(s)["dialogImage"] = "/Canvas/Game/SheepBubble"; },
         "KrimbleManager.dialogImage: needs child 2"},
        {"a meter without its markers", [](Json& s) { Manager(s)["sliderImage"] = "/Canvas/Game/Bubble/Dots"; },
         "KrimbleManager.sliderImage: its parent needs the stage markers"},
        {"no curve", [](Json& s) { Manager(s).erase("FlashEase"); }, "KrimbleManager.FlashEase: needs a curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json scene = Fixture();
        c.change(scene);
        const std::vector<std::string> problems = Problems(scene);
        EXPECT_TRUE(Reports(problems, c.reported)) << ::testing::PrintToString(problems);
    }
}

}  // namespace
}  // namespace krimble::test
