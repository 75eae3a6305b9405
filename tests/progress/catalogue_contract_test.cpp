// The scene check of the catalogue: each broken record gives one line naming its slot.

#include "progress_fixture.h"

#include "platform/core/codec.h"
#include "platform/render/assets.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_file.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace krimble::test {
namespace {

using Lines = std::vector<std::string>;

// One record of each kind and of each list reference, all sound.
Json SoundCatalogue() {
    // The values sit near their limits, so a small edit breaks one rule: answerIndex 1 is the last
    // of two pictures and index 1 the last of two devices. The PHONE record has no inCabinetObject
    // because only a cabinet needs one.
    return Json::parse(R"({
        "listElectronicProblems": [
            {"password": "123", "category": "CABINET", "inCabinetObject": "#Watch"},
            {"password": "472", "category": "PHONE", "index": 3}],
        "listSelectProblems": [
            {"answerIndex": 1, "spriteArray": ["test/answer", "test/answer"], "ipuclari": ["a", "b", "c", "d"]}],
        "listCaseProblems": [{"password": "0908", "inCaseObject": "#Watch"}],
        "davaListesi": [{"kategori": 0, "index": 0}, {"kategori": 1, "index": 1}, {"kategori": 2, "index": 0}]
    })");
}

// Runs the scene check on one catalogue by wrapping it as the component of a one-object scene,
// parsing that as text and building it in a throwaway engine. Problems from parsing and from
// building land in the same list, in the order found; an empty list means the catalogue is sound.
Lines Check(const Json& catalogue) {
    Json component = catalogue;
    component["component"] = "GameConst";
    // The template named Watch is what "#Watch" in the records refers to. The object name Progress
    // and the file name t.json below make up the start of each expected line.
    Json scene = {{"templates", Json::array({{{"name", "Watch"}}})},
                  {"objects", Json::array({{{"name", "Progress"}, {"components", Json::array({component})}}})}};
    Lines problems;
    auto file = SceneFile::FromText("t.json", scene.dump(), problems);
    // Without a file there is nothing to build, so the problems from parsing are the whole answer.
    if (!file) return problems;
    Engine scratch;
    scratch.BeginBuild();
    file->Build(scratch, &problems);
    // Walks a copy of the roots, so the loop stays valid if Destroy changes the engine's own list.
    // The objects go while the build is still open; only the problem lines leave this function.
    for (GameObject* r : std::vector<GameObject*>(scratch.roots())) scratch.Destroy(r);
    scratch.EndBuild();
    return problems;
}

class CatalogueContract : public FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        // The sound catalogue names this picture twice, so it has to be registered before a check
        // runs. The name is set first because Assets takes over the pointer.
        auto sprite = std::make_unique<Sprite>();
        sprite->name = "test/answer";
        Assets::Add(std::move(sprite));
    }
};

TEST_F(CatalogueContract, EachBrokenRecordGivesItsLine) {
    // One edit to a sound catalogue and the full list of lines it must give. The lists are
    // compared whole, so an extra line fails the test just as a missing one does.
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        Lines lines;
    };
    const std::string at = "t.json: /Progress: GameConst.";
    // Each faulty code breaks one rule only: '47' is all digits but short, '12a' is long enough
    // but has a letter. An object to reveal counts as absent both when its key is null and when
    // the key is gone. The kategori number picks the list an index is held against: {0, 1} fails
    // because there is one case record, although index 1 would fit the two devices.
    const Case cases[] = {
        {"sound", [](Json&) {}, {}},
        {"short device code", [](Json& c) { c["listElectronicProblems"][1]["password"] = "47"; },
         {at + "listElectronicProblems[1].password: password '47' is shorter than three characters"}},
        {"empty case code", [](Json& c) { c["listCaseProblems"][0]["password"] = ""; },
         {at + "listCaseProblems[0].password: password '' is shorter than three characters"}},
        {"code no key types", [](Json& c) { c["listElectronicProblems"][0]["password"] = "12a"; },
         {at + "listElectronicProblems[0].password: password '12a' holds a character that is not a digit"}},
        {"two hints", [](Json& c) { c["listSelectProblems"][0]["ipuclari"] = {"a", "b"}; },
         {at + "listSelectProblems[0].ipuclari: needs three hints, has 2"}},
        {"answer past the pictures", [](Json& c) { c["listSelectProblems"][0]["answerIndex"] = 2; },
         {at + "listSelectProblems[0].answerIndex: answerIndex 2 is outside spriteArray (2 pictures)"}},
        {"negative answer", [](Json& c) { c["listSelectProblems"][0]["answerIndex"] = -1; },
         {at + "listSelectProblems[0].answerIndex: answerIndex -1 is outside spriteArray (2 pictures)"}},
        {"no pictures", [](Json& c) { c["listSelectProblems"][0]["spriteArray"] = Json::array(); },
         {at + "listSelectProblems[0].answerIndex: answerIndex 1 is outside spriteArray (0 pictures)"}},
        {"empty cabinet", [](Json& c) { c["listElectronicProblems"][0]["inCabinetObject"] = nullptr; },
         {at + "listElectronicProblems[0].inCabinetObject: a cabinet needs an object to reveal"}},
        {"empty case", [](Json& c) { c["listCaseProblems"][0].erase("inCaseObject"); },
         {at + "listCaseProblems[0].inCaseObject: a case needs an object to reveal"}},
        {"entry past its list", [](Json& c) { c["davaListesi"][1]["index"] = 2; },
         {at + "davaListesi[1].index: index 2 is outside listElectronicProblems (2 records)"}},
        {"kategori counts its own way", [](Json& c) { c["davaListesi"][0] = {{"kategori", 0}, {"index", 1}}; },
         {at + "davaListesi[0].index: index 1 is outside listCaseProblems (1 record)"}},
        {"negative entry", [](Json& c) { c["davaListesi"][2]["index"] = -1; },
         {at + "davaListesi[2].index: index -1 is outside listSelectProblems (1 record)"}},
        {"no such list", [](Json& c) { c["davaListesi"][2]["kategori"] = 3; },
         {at + "davaListesi[2].kategori: kategori 3 names no list (0 listCaseProblems, 1 listElectronicProblems, "
               "2 listSelectProblems)"}},
        {"entry into an empty list", [](Json& c) { c["listSelectProblems"] = Json::array(); },
         {at + "davaListesi[2].index: index 0 is outside listSelectProblems (0 records)"}},
        {"every problem, in list order",
         [](Json& c) {
             // The edits start with davaListesi and end with the devices, while the expected lines
             // run the other way, so their order comes from the check and not from the order of
             // the edits. The question record gets two faults and gives two lines, hints before
             // answer.
             c["davaListesi"][0]["index"] = 5;
             c["listCaseProblems"][0]["password"] = "9";
             c["listSelectProblems"][0]["ipuclari"] = Json::array();
             c["listSelectProblems"][0]["answerIndex"] = 9;
             c["listElectronicProblems"][1]["password"] = "1-2";
         },
         {at + "listElectronicProblems[1].password: password '1-2' holds a character that is not a digit",
          at + "listSelectProblems[0].ipuclari: needs three hints, has 0",
          at + "listSelectProblems[0].answerIndex: answerIndex 9 is outside spriteArray (2 pictures)",
          at + "listCaseProblems[0].password: password '9' is shorter than three characters",
          at + "davaListesi[0].index: index 5 is outside listCaseProblems (1 record)"}},
    };
    for (const Case& c : cases) {
        // A fresh catalogue for each row keeps one row's damage out of the next.
        Json catalogue = SoundCatalogue();
        c.change(catalogue);
        EXPECT_EQ(Check(catalogue), c.lines) << c.what;
    }
}

// No list is present at all here, as opposed to present and empty; neither the lists nor their
// records are required by the check.
TEST_F(CatalogueContract, AnEmptyCatalogueIsSound) { EXPECT_EQ(Check(Json::object()), Lines{}); }

}  // namespace
}  // namespace krimble::test
