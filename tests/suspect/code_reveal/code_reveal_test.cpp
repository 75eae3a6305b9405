// The front desk's share of every case: the laugh cool-down that stills the handcuffs and lets
// the laugh value decay, and the code the suspect gives away one character at a time.

#include "platform/core/core.h"
#include "platform/scene/scene_file.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace krimble::test {
namespace {

// A front desk with a speech bubble, a code label and two shaking handcuffs; `code` and `mask`
// are the scene's values for sifre and sifreSon (empty: the scene sets none).
constexpr const char* kScene = R"({"objects": [
  {"name": "Desk", "components": [{"component": "GameManager", "maxDegerler": [0.1, 0.5],
    "dialogObject": "/Bubble", "sifreText": "/Code", "kelepceParent": "/Cuffs" CODE}]},
  {"name": "Bubble", "active": false, "children": [{"name": "Label", "components": [{"component": "Text"}]}]},
  {"name": "Code", "components": [{"component": "Text"}]},
  {"name": "Cuffs", "children": [
    {"name": "Left", "components": [{"component": "SceneTween", "property": "punchRotation", "to": [0, 0, 10, 0], "loops": -1}]},
    {"name": "Right", "components": [{"component": "SceneTween", "property": "punchRotation", "to": [0, 0, 10, 0], "loops": -1}]}
  ]}
]})";

// Load may run more than once in a test, and each run swaps in a new desk and reads `gm` again.
// Process-wide state such as GameManager::instance outlives a test, so the process is relaunched
// both before and after each one.
class CodeRevealTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        Process::Relaunch();
        // The wait between two give-aways is drawn at random, so a fixed seed makes each run draw
        // the same intervals.
        Random::InitState(1);
    }
    void TearDown() override { Process::Relaunch(); }

    /// Loads the desk; `fields` adds scene values to the GameManager (", \"sifre\": ...").
    void Load(const std::string& fields = "") {
        // Swaps the CODE marker for the extra fields. The search is case sensitive, so "/Code"
        // earlier in the text is not hit. `fields` has to bring its own leading comma, because the
        // marker directly follows the last value of the GameManager; an empty string leaves valid
        // JSON behind.
        std::string text = kScene;
        text.replace(text.find("CODE"), 4, fields);
        std::vector<std::string> problems;
        file = SceneFile::FromText("desk.json", text, problems);
        ASSERT_TRUE(file);
        // The builder reads the member `file` when the scene is loaded, so a second Load under the
        // same name builds the text given last.
        engine.RegisterScene("desk", [this](Engine& e) { file->Build(e, nullptr); });
        ASSERT_TRUE(engine.LoadSceneNow("desk"));
        // Read after the load, since a test may load twice and has to look at the GameManager of
        // the newest desk, not at a pointer kept from the earlier one.
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        engine.Tick(kStep);
    }
    void Advance(double seconds) {
        // The added 0.5 rounds to the nearest tick count. 0.52 / 0.02 can come out just under 26
        // in floating point, and the bare cast would then run 25 ticks.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) engine.Tick(kStep);
    }
    /// One calm physics step of laughing time `laughed` since the last give-away, then the 0.5 s
    /// until the bubble closes.
    void GiveAway(float laughed = 2.f) {
        // The default of 2 s lies above the longest interval that can be drawn, 1.6 s, so a
        // give-away is due whatever the last draw was. The 0.52 s afterwards are 26 ticks, one
        // more than the 25 that make up half a second.
        gm->sifreTimer = laughed;
        gm->OnLaughsEnd();
        Advance(0.52);
    }
    bool BubbleOpen() const { return engine.FindByPath("/Bubble")->activeSelf(); }
    std::string Said() const { return engine.FindByPath("/Bubble/Label")->GetComponent<Text>()->text; }
    std::string Shown() const { return engine.FindByPath("/Code")->GetComponent<Text>()->text; }
    std::vector<SceneTween*> Cuffs() const {
        std::vector<SceneTween*> out;
        for (Transform* c : engine.FindByPath("/Cuffs")->transform()->children())
            out.push_back(c->gameObject->GetComponent<SceneTween>());
        return out;
    }
    // Counts the captured debug lines whose whole text equals `text`; the count goes back to the
    // last ClearCapture, so a test clears first when it wants a fresh count.
    static int Lines(const std::string& text) {
        const auto& lines = Log::Captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const LogLine& l) { return l.level == LogLevel::DEBUG && l.text == text; }));
    }

    Engine engine;
    std::shared_ptr<const SceneFile> file;
    GameManager* gm = nullptr;
};

TEST_F(CodeRevealTest, TheCodeAndItsMaskStartAsFiveEightTwoSevenUnlessTheSceneSetsThem) {
    Load();
    EXPECT_EQ(gm->sifre, "5827");
    EXPECT_EQ(gm->sifreSon, "____");
    Load(R"(, "sifre": "314", "sifreSon": "___")");
    EXPECT_EQ(gm->sifre, "314");
    EXPECT_EQ(gm->sifreSon, "___");
}

TEST_F(CodeRevealTest, WithoutCountedLaughingTimeTheBubbleNeverOpens) {
    Load();
    // OnLaughsEnd adds nothing to sifreTimer, so the counted time stays 0 and does not exceed even
    // the initial interval. Fifty ticks make one second, long enough for a bubble opened early on
    // to have closed and moved sifreIndex, which is why the index and the mask are checked as
    // well.
    for (int i = 0; i < 50; ++i) {
        gm->OnLaughsEnd();
        engine.Tick(kStep);
    }
    EXPECT_FALSE(BubbleOpen());
    EXPECT_EQ(gm->sifreIndex, 0);
    EXPECT_EQ(gm->sifreSon, "____");
}

TEST_F(CodeRevealTest, EachGiveAwaySaysTheNextCharacterAndUncoversItHalfASecondLater) {
    Load();
    // A hundredth of a second is enough for the first give-away, as no interval has been drawn
    // yet. The draw happens on this call, along with the reset of the counted time.
    gm->sifreTimer = 0.01f;
    gm->OnLaughsEnd();
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(Said(), "5");
    EXPECT_EQ(gm->sifreTimer, 0.f);
    EXPECT_GE(gm->sifreRandomDeg, 0.6f);
    EXPECT_LE(gm->sifreRandomDeg, 1.6f);
    // 0.48 s and then 0.04 s put the checks one tick before and one tick after the half second. A
    // check on the 25th tick itself would depend on how the summed frame times round.
    Advance(0.48);
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(gm->sifreSon, "____");
    Advance(0.04);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_EQ(gm->sifreSon, "5___");
    EXPECT_EQ(Shown(), "5___");
    EXPECT_EQ(gm->sifreIndex, 1);

    // The next one waits until the counted time exceeds the interval just drawn.
    gm->sifreTimer = gm->sifreRandomDeg;
    // Counted time equal to the interval is not enough: the comparison is strictly greater.
    gm->OnLaughsEnd();
    EXPECT_FALSE(BubbleOpen());
    GiveAway();
    EXPECT_EQ(Said(), "8");
    EXPECT_EQ(gm->sifreSon, "58__");
}

TEST_F(CodeRevealTest, OnceTheWholeCodeIsOutNothingMoreIsGivenAwayOrUncovered) {
    Load();
    // Each give-away uncovers one more character from the left, so four rounds take "____" to
    // "5827" and sifreIndex to 4, the length of the code.
    for (const char* mask : {"5___", "58__", "582_", "5827"}) {
        GiveAway();
        EXPECT_EQ(gm->sifreSon, mask);
    }
    EXPECT_EQ(gm->sifreIndex, 4);
    EXPECT_TRUE(gm->sifreTamam) << "the last reveal starts the code-complete sequence";

    // Five seconds exceed any interval, so the time cannot be what holds the next give-away back;
    // only the index at the end of the code can.
    gm->sifreTimer = 5.f;
    gm->OnLaughsEnd();
    EXPECT_FALSE(BubbleOpen());
    EXPECT_FALSE(gm->IsInvoking("DialogKapat"));
    // Closing the bubble is the step that uncovers a character and moves the index. Calling it
    // directly shows that it stops at the end of the code by itself, without relying on
    // OnLaughsEnd to hold it back.
    gm->DialogKapat();
    EXPECT_EQ(gm->sifreIndex, 4);
    EXPECT_EQ(gm->sifreSon, "5827");
}

TEST_F(CodeRevealTest, AMaskOfTheWrongLengthTakesTheLengthOfTheCode) {
    struct Case {
        const char* code;
        const char* mask;
        std::vector<std::string> reveals;
    };
    // One mask is too short and one too long. Four marks for "123456" grow to six, so the first
    // reveal reads "1_____"; four marks for "12" shrink to two, so it reads "1_".
    for (const Case& c : {Case{"123456", "____", {"1_____", "12____"}}, Case{"12", "____", {"1_", "12"}}}) {
        SCOPED_TRACE(c.code);
        Load(std::string(R"(, "sifre": ")") + c.code + R"(", "sifreSon": ")" + c.mask + "\"");
        for (const std::string& r : c.reveals) {
            GiveAway();
            EXPECT_EQ(gm->sifreSon, r);
        }
    }
    // `gm` belongs to the desk loaded last, the one with "12". The six-character code of the first
    // case was only two reveals in and is not what is checked here.
    EXPECT_TRUE(gm->sifreTamam) << "the two-character code is complete after two reveals";
}

TEST_F(CodeRevealTest, TheCoolDownStillsTheHandcuffsAndLetsTheLaughValueDecayOnlyWhileAboveZero) {
    Load();
    // The tweens are started first, so finding them stopped afterwards is the work of OnLaughsEnd.
    for (SceneTween* t : Cuffs()) t->Play();
    gm->laughsONCE = true;
    gm->gidiklamaDegeri = 0.4f;
    gm->OnLaughsEnd();
    for (SceneTween* t : Cuffs()) EXPECT_FALSE(t->isPlaying());
    EXPECT_FALSE(gm->laughsONCE);
    // One call takes off 15 per second over a 0.02 s step, which is 0.3, so 0.4 becomes 0.1.
    EXPECT_FLOAT_EQ(gm->gidiklamaDegeri, 0.4f - 15.f * static_cast<float>(kStep));
    gm->gidiklamaDegeri = 0.1f;
    // 0.1 is still above zero, so the full 0.3 comes off without clamping and leaves -0.2. The
    // next call finds a value that is not above zero and takes nothing.
    gm->OnLaughsEnd();
    EXPECT_FLOAT_EQ(gm->gidiklamaDegeri, 0.1f - 0.3f) << "the last step may take it below 0";
    gm->OnLaughsEnd();
    EXPECT_FLOAT_EQ(gm->gidiklamaDegeri, 0.1f - 0.3f) << "and there it stays";
}

TEST_F(CodeRevealTest, TheLaughWindowIsReportedOncePerSpell) {
    struct Case {
        float value;
        int lines;
    };
    Load();
    // The window is [0.1, 0.5], both ends included.
    for (const Case c : {Case{0.5f, 1}, Case{0.1f, 1}, Case{0.3f, 1}, Case{0.55f, 0}, Case{0.05f, 0}}) {
        SCOPED_TRACE(c.value);
        // Lines of the earlier cases would otherwise be added to this one's count.
        Log::ClearCapture();
        gm->laughsEndONCE = false;  // a laughing moment has just passed
        for (int i = 0; i < 5; ++i) {
            // Set again on each round because OnLaughsEnd lowers it by 0.3: 0.5 would drop to 0.2
            // after one call. With the value held in place, a single line for five calls can only
            // come from laughsEndONCE.
            gm->gidiklamaDegeri = c.value;
            gm->OnLaughsEnd();
        }
        EXPECT_EQ(Lines("9999999"), c.lines);
        // The flag is set for values outside the window too, so the spell counts as handled
        // whether or not a line was written.
        EXPECT_TRUE(gm->laughsEndONCE);
    }
}

TEST_F(CodeRevealTest, ALaughWindowWithoutBothEndsIsASceneProblem) {
    std::string text = kScene;
    text.replace(text.find("CODE"), 4, "");
    text.replace(text.find("[0.1, 0.5]"), 10, "[0.1]");
    std::vector<std::string> problems;
    // Load is not used here because it passes no problem list to Build, and this problem is found
    // while building.
    auto desk = SceneFile::FromText("desk.json", text, problems);
    Engine scratch;
    scratch.BeginBuild();
    desk->Build(scratch, &problems);
    // Walks over a copy of the roots, as destroying an object may change the engine's own list
    // during the loop.
    for (GameObject* r : std::vector<GameObject*>(scratch.roots())) scratch.Destroy(r);
    scratch.EndBuild();
    // The same list went through FromText and Build, so comparing it whole also shows that nothing
    // else in the scene was reported.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "desk.json: /Desk: GameManager.maxDegerler: needs two entries: the low and the high end "
                            "of the laugh window"}));
}

}  // namespace
}  // namespace krimble::test
