// The catalogue the game ships with: sound by the scene check, and rich enough to play.

#include "progress_fixture.h"

#include "platform/render/assets.h"
#include "platform/scene/scene_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace krimble::test {
namespace {

// Loads the office progress scene from the asset folder and holds its records to what the game
// needs: codes, hints, pictures, variety and play order. SetUp registers the file and keeps the
// problems this reports, and loads the scene only when there are none. The tests then read the
// catalogue through GameConst::instance. Each asserts that it is not null before using it, because
// a file with problems leaves no scene loaded.
class ShippedCatalogue : public FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        path = Assets::Root() + "/scenes/office/progress.json";
        problems = RegisterSceneFile(engine, "progress", path);
        if (problems.empty()) engine.LoadSceneNow("progress");
    }
    std::string path;
    std::vector<std::string> problems;
    Engine engine;
};

bool ThreeDigits(const std::string& code) {
    // Compares with '0' and '9' directly, which depends on no locale and is well defined for
    // negative char values, unlike isdigit.
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST_F(ShippedCatalogue, PassesTheSceneCheck) {
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // problem lines themselves.
    EXPECT_EQ(problems, std::vector<std::string>{}) << path;
    ASSERT_NE(GameConst::instance, nullptr);
}

TEST_F(ShippedCatalogue, HasEveryKindAndDeviceTwiceWithThreeDigitCodes) {
    ASSERT_NE(GameConst::instance, nullptr);
    const GameConst& gc = *GameConst::instance;
    EXPECT_GE(gc.listElectronicProblems.size() + gc.listSelectProblems.size() + gc.listCaseProblems.size(), 15u);
    EXPECT_GE(gc.listSelectProblems.size(), 2u);
    EXPECT_GE(gc.listCaseProblems.size(), 2u);

    std::map<ELECTRONIC_CATEGORY, int> devices;
    std::set<int> phoneScreens;
    // Collects the codes of devices and cases together, so a code shared between the two kinds is
    // caught as well.
    std::set<std::string> codes;
    for (const ProblemELECTRONIC& p : gc.listElectronicProblems) {
        ++devices[p.category];
        EXPECT_TRUE(ThreeDigits(p.password)) << p.problemText;
        EXPECT_FALSE(p.problemText.empty());
        codes.insert(p.password);
        if (p.category == ELECTRONIC_CATEGORY::PHONE) phoneScreens.insert(p.index);
    }
    for (ELECTRONIC_CATEGORY c : {ELECTRONIC_CATEGORY::PHONE, ELECTRONIC_CATEGORY::COMPUTER,
                                  ELECTRONIC_CATEGORY::BICYCLE, ELECTRONIC_CATEGORY::CABINET})
        EXPECT_GE(devices[c], 2) << "device " << static_cast<int>(c);
    EXPECT_EQ(phoneScreens, (std::set<int>{0, 1, 2})) << "every unlocked-phone picture is used";
    for (const ProblemCASE& p : gc.listCaseProblems) {
        EXPECT_TRUE(ThreeDigits(p.password)) << p.problemText;
        codes.insert(p.password);
    }
    // A set holds equal codes once. If a phone and a case both used "472", it would be one smaller
    // than the number of records.
    EXPECT_EQ(codes.size(), gc.listElectronicProblems.size() + gc.listCaseProblems.size()) << "no code twice";
}

TEST_F(ShippedCatalogue, QuestionsHaveHintsAndAPictureForEveryAnswer) {
    ASSERT_NE(GameConst::instance, nullptr);
    std::set<int> rightAnswers;
    for (const ProblemSELECT& p : GameConst::instance->listSelectProblems) {
        // Has to stop the test and not merely note a failure: the loop below reads hints 0 to 2
        // without a check of its own.
        ASSERT_GE(p.ipuclari.size(), 3u) << p.problemText;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.ipuclari[static_cast<std::size_t>(i)].empty()) << p.problemText;
        EXPECT_EQ(p.spriteArray.size(), 4u) << p.problemText;
        for (const Sprite* s : p.spriteArray) EXPECT_NE(s, nullptr) << p.problemText;
        rightAnswers.insert(p.answerIndex);
    }
    // Counts distinct answer positions over all questions, so at least three different places must
    // hold the right picture.
    EXPECT_GE(rightAnswers.size(), 3u) << "the right picture is not always in the same place";
}

TEST_F(ShippedCatalogue, BothSexesOnBothSides) {
    ASSERT_NE(GameConst::instance, nullptr);
    const GameConst& gc = *GameConst::instance;
    // A set of pairs, since the two flags matter together: a woman as customer in one record and a
    // woman as suspect in another would not show which combinations occur.
    std::set<std::pair<bool, bool>> seen;  // (customer is a woman, suspect is a woman)
    auto note = [&](bool girl, bool suspectGirl) { seen.insert({girl, suspectGirl}); };
    for (const auto& p : gc.listElectronicProblems) note(p.isGirl, p.krimbledIsGirl);
    for (const auto& p : gc.listSelectProblems) note(p.isGirl, p.krimbledIsGirl);
    for (const auto& p : gc.listCaseProblems) note(p.isGirl, p.krimbledIsGirl);
    // Only the two mixed pairs are required. Together they already give a man and a woman on each
    // side; pairs of the same sex may be there or not.
    EXPECT_TRUE(seen.count({false, true}) && seen.count({true, false})) << "female and male suspects, both customers";
}

TEST_F(ShippedCatalogue, PlaysEveryRecordOnceInShuffledOrder) {
    ASSERT_NE(GameConst::instance, nullptr);
    const GameConst& gc = *GameConst::instance;
    std::vector<std::pair<int, int>> order, all;
    for (const DAVA& d : gc.davaListesi) order.emplace_back(d.kategori, d.index);
    // Built in ascending order of (kategori, index), with 0 for cases, 1 for devices and 2 for
    // questions. With two cases it starts (0, 0), (0, 1), (1, 0). That makes it both the
    // unshuffled order and the result the sort below must give.
    for (int i = 0; i < static_cast<int>(gc.listCaseProblems.size()); ++i) all.emplace_back(0, i);
    for (int i = 0; i < static_cast<int>(gc.listElectronicProblems.size()); ++i) all.emplace_back(1, i);
    for (int i = 0; i < static_cast<int>(gc.listSelectProblems.size()); ++i) all.emplace_back(2, i);
    // Must come before the sort, which destroys the play order. Afterwards equality shows that no
    // record is missing, repeated or out of range.
    EXPECT_NE(order, all) << "shuffled";
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, all) << "every record once";
}

}  // namespace
}  // namespace krimble::test
