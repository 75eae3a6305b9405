// The case in play: class-wide fields that outlive a scene load but not a launch, and the
// current records that live in slot 0 of each scene list.

#include "progress_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace krimble::test {
namespace {

// Exercises the static fields and slot-0 records of GameConst across a relaunch, a scene load and
// direct writes. The "office" scene is built by a callback that makes a new catalogue on every
// load from these numbered records, so a test can tell by "case 4" or "104" which record it is
// reading. Static fields keep their values through a load, while changes to the lists are lost
// with the old catalogue. A load asked for through SceneManager is followed by a tick before its
// result is read.
ProblemCASE Locked(int n) {
    ProblemCASE p;
    p.problemText = "case " + std::to_string(n);
    p.password = std::to_string(100 + n);
    p.isGirl = n == 4;
    return p;
}

class CurrentCase : public FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        engine.RegisterScene("office", [](Engine& e) {
            auto* gc = e.CreateObject("Progress")->AddComponent<GameConst>();
            for (int n = 0; n < 5; ++n) gc->listCaseProblems.push_back(Locked(n));
            // One blank question and no device at all: the tests below need a kind whose slot 0
            // exists and a kind whose list is empty.
            gc->listSelectProblems.resize(1);
        });
        engine.LoadSceneNow("office");
    }
    Engine engine;
};

TEST_F(CurrentCase, ANewLaunchStartsWithNoCase) {
    // Every field is moved off its initial value first, so the checks after the relaunch cannot
    // pass on values that were never changed.
    GameConst::mod = MOD::CASE;
    GameConst::currentProblem = "My safe ate my keys";
    GameConst::currentIpuclari = {"First digit: 1", "Second digit: 2", "Third digit: 3"};
    GameConst::currentMusteriFiyat = 300;
    GameConst::currentMusteriKadin = true;
    GameConst::currentGidiklananKadin = true;
    Process::Relaunch();
    EXPECT_EQ(GameConst::mod, MOD::ELECTRONIC);
    EXPECT_EQ(GameConst::currentProblem, "NULL");
    EXPECT_EQ(GameConst::currentIpuclari, (std::array<std::string, 3>{"NULL", "NULL", "NULL"}));
    EXPECT_EQ(GameConst::currentMusteriFiyat, 0);
    EXPECT_FALSE(GameConst::currentMusteriKadin);
    EXPECT_FALSE(GameConst::currentGidiklananKadin);
    EXPECT_EQ(GameConst::electronicProblemIndex + GameConst::selectProblemIndex + GameConst::caseProblemIndex, 0);
}

TEST_F(CurrentCase, ASceneLoadKeepsTheCaseAndPublishesTheNewCatalogue) {
    ASSERT_NE(GameConst::instance, nullptr);
    EXPECT_EQ(GameConst::instance->gameObject()->name, "Progress");
    // Keeps the id and not the pointer, since the load replaces the object and only the id can
    // still be compared afterwards.
    const auto firstObject = GameConst::instance->gameObject()->id();
    GameConst::currentProblem = "Who took the cat?";
    GameConst::currentMusteriFiyat = 500;

    SceneManager::LoadScene("office");
    engine.Tick(0.02);
    ASSERT_NE(GameConst::instance, nullptr);
    EXPECT_NE(GameConst::instance->gameObject()->id(), firstObject);
    EXPECT_EQ(GameConst::currentProblem, "Who took the cat?");
    EXPECT_EQ(GameConst::currentMusteriFiyat, 500);

    engine.Destroy(GameConst::instance->gameObject());
    // The slot is read after a tick, once the frame following the destroy has run.
    engine.Tick(0.02);
    EXPECT_EQ(GameConst::instance, nullptr) << "no slot points at a destroyed catalogue";
}

TEST_F(CurrentCase, WritingTheCurrentRecordReplacesSlotZeroUntilTheNextLoad) {
    // This reference is good only until the next load; after that the test goes through
    // GameConst::instance again.
    GameConst& gc = *GameConst::instance;
    // The source is an element of the very list being written. Slot 0 is overwritten and not
    // inserted before, so the size stays five, "case 0" is gone and records 1 to 4 keep their
    // places.
    gc.CurrentCaseProblem(gc.listCaseProblems[4]);
    EXPECT_EQ(gc.CurrentCaseProblem().problemText, "case 4");
    EXPECT_EQ(gc.CurrentCaseProblem().password, "104");
    EXPECT_TRUE(gc.CurrentCaseProblem().isGirl);
    ASSERT_EQ(gc.listCaseProblems.size(), 5u);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(gc.listCaseProblems[static_cast<std::size_t>(n)].problemText, "case " + std::to_string(n));

    // A copy: changing the record it came from leaves the current one alone.
    gc.listCaseProblems[4].password = "999";
    EXPECT_EQ(gc.CurrentCaseProblem().password, "104");

    SceneManager::LoadScene("office");
    engine.Tick(0.02);
    EXPECT_EQ(GameConst::instance->CurrentCaseProblem().problemText, "case 0") << "the lists are scene data";
}

TEST_F(CurrentCase, EachKindHasItsOwnSlot) {
    GameConst& gc = *GameConst::instance;
    ProblemSELECT question;
    question.problemText = "Which hat?";
    question.answerIndex = 2;
    question.ipuclari = {"a", "b", "c"};
    gc.CurrentSelectProblem(question);
    EXPECT_EQ(gc.CurrentSelectProblem().problemText, "Which hat?");
    EXPECT_EQ(gc.CurrentSelectProblem().ipuclari, question.ipuclari);
    // Writing the question left the case list alone: its slot 0 still holds the record the scene
    // built.
    EXPECT_EQ(gc.CurrentCaseProblem().problemText, "case 0");
}

TEST_F(CurrentCase, AKindWithoutRecordsReadsBlankUntilOneIsWritten) {
    GameConst& gc = *GameConst::instance;
    ASSERT_TRUE(gc.listElectronicProblems.empty());
    EXPECT_EQ(gc.CurrentElectronicProblem().password, "");
    // The capture was cleared in SetUp, so this single line is from the read above; building the
    // scene logged nothing.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, "GameConst: no current record in slot 0 of listElectronicProblems (0 records)");

    ProblemELECTRONIC phone;
    phone.password = "472";
    phone.category = ELECTRONIC_CATEGORY::PHONE;
    // With no slot 0 to replace, the write creates it: the list grows from zero records to one,
    // and the next read finds the phone.
    gc.CurrentElectronicProblem(phone);
    EXPECT_EQ(gc.CurrentElectronicProblem().password, "472");
    EXPECT_EQ(gc.listElectronicProblems.size(), 1u);
}

}  // namespace
}  // namespace krimble::test
