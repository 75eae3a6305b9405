// The runner's script language: parsing, expressions, expectations and exit codes, over a small
// scene with stand-in hooks for input and the store.

#include "platform/core/codec.h"
#include "platform/core/core.h"
#include "platform/runner/replay.h"
#include "platform/runner/runner.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace krimble::test {
namespace {

// Runs scripts against a small live scene and checks the JSON lines, exit code and hook calls they
// lead to, then checks the text form of replays. Meter and Label are the components that scripts
// read and call; the Script fixture builds them into scene "s" when the launch hook runs, and
// keeps store values and presses in its own members. Run gives each script a new Runner at 50 fps
// and leaves its output in `out`, which Lines splits for the asserts. The ScriptParse and
// ReplayFiles tests need no engine and call the parsing functions directly.
class Meter : public Component {
    KRIMBLE_COMPONENT(Meter)
public:
    // A script expects 1 both before and after `relaunch`, which holds only if the relaunch clears
    // this class-wide count before the new Awake adds one; otherwise it would read 2.
    static inline int launches = 0;
    float value = 0;
    float rate = 1;
    bool full = false;
    std::vector<int> stages{2, 4, 6};
    GameObject* panel = nullptr;
    GameObject* label = nullptr;
    // Scripts reach members by the strings given here. What is registered with Method answers to
    // `call` and what is registered with Function to `call-static`; the error table checks that
    // each refuses the other's verb.
    void Describe(Reflect& r) override {
        r.Field("value", value);
        r.Field("rate", rate);
        r.Field("full", full);
        r.Field("stages", stages);
        r.Field("panel", panel);
        r.Field("label", label);
        r.ClassField("launches", launches);
        r.Method("Boost", &Meter::Boost);
        r.Method("Say", &Meter::Say);
        r.Method("Place", &Meter::Place);
        r.Function("Twice", &Meter::Twice);
    }
    void Awake() override { ++launches; }
    // `full` is worked out after the addition, so a Boost between frames shows in it one step
    // later: 0.5 + 0.6 gives 1.1 with `full` still false, and the next frame makes it 1.12 and
    // true.
    void FixedUpdate() override {
        value += rate * Time::deltaTime();
        full = value >= 1;
    }
    void Boost(float by) { value += by; }
    void Say(std::string s) { Log::Info("says {}", s); }
    // The comma separates two assignments: `stage` is the value stored in entry 0, not an index,
    // so Place 9 0.25 leaves stages[0] at 9 and value at 0.25.
    void Place(int stage, float at) { stages.at(0) = stage, value = at; }
    static int Twice(int v) { return 2 * v; }
};
KRIMBLE_TEST_COMPONENT(Meter);

class Label : public Component {
    KRIMBLE_COMPONENT(Label)
public:
    std::string text = "Ready";
    void Describe(Reflect& r) override { r.Field("text", text); }
};
KRIMBLE_TEST_COMPONENT(Label);

class Script : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first so that class-wide counts such as Meter::launches do not carry over from an
        // earlier test in the same process.
        Process::Relaunch();
        hooks.engine = [this] { return engine.get(); };
        hooks.launch = [this] {
            engine = std::make_unique<Engine>();
            engine->RegisterScene("s", [](Engine& e) {
                GameObject* hud = e.CreateObject("Hud");
                GameObject* panel = e.CreateObject("Panel", hud->transform());
                panel->SetActive(false);
                GameObject* label = e.CreateObject("Label", hud->transform());
                label->AddComponent<Label>();
                // World and local positions must differ for a script to tell `position` from
                // `local-position`: Hud has no rotation or scale, so Label's world position is
                // (1,0,0) + (0,2,3) = (1,2,3).
                hud->transform()->SetLocalPosition({1, 0, 0});
                label->transform()->SetLocalPosition({0, 2, 3});
                GameObject* game = e.CreateObject("Game");
                game->transform()->SetRotation(Euler(0, 90, 0));
                game->transform()->SetLocalScale({2, 2, 2});
                auto* m = game->AddComponent<Meter>();
                m->panel = panel;
                m->label = label;
            });
            engine->LoadSceneNow("s");
        };
        hooks.relaunch = [this] { engine->Relaunch(); };
        // An empty string means success; text in its place would be an error message, as with the
        // shot hook. The map belongs to the fixture, so a value set before `launch` is still there
        // after it.
        hooks.storeSet = [this](const std::string& k, int v) {
            store[k] = v;
            return std::string();
        };
        hooks.storeGet = [this](const std::string& k) -> std::optional<int> {
            auto it = store.find(k);
            return it == store.end() ? std::nullopt : std::optional<int>(it->second);
        };
        hooks.press = [this](float x, float y) { presses.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y))); };
        hooks.release = [this] { presses.push_back("release"); };
        // One path resolves, to a fixed point, so no camera or layout takes part. For any other
        // path x and y stay untouched and the returned message becomes the script's error.
        hooks.pointOfObject = [](const std::string& path, float& x, float& y) {
            if (path != "/Hud/Label") return std::string("no object at '" + path + "'");
            x = 540, y = 100;
            return std::string();
        };
    }
    // Clears the text of the run before, so the asserts see one script's output. The engine, store
    // and presses stay from one call to the next within a test; a test that needs a clean start
    // resets them itself.
    int Run(const std::string& script) {
        out.str("");
        Runner runner(hooks, RunnerOptions{50}, out);
        return runner.Run(script);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    RunnerHooks hooks;
    std::unique_ptr<Engine> engine;
    std::map<std::string, int> store;
    std::vector<std::string> presses;
    std::ostringstream out;
};

TEST_F(Script, EveryCoreCommandInOneScript) {
    const int code = Run(R"(# a comment line
store set coin 500
launch
advance 0.5            # 25 frames at 50 fps
expect Meter.value == 0.5 0.0001
expect Meter.full == false
call Meter.Boost 0.6
frames 1
expect Meter.full == true
print Meter.stages[1]
expect count Meter.stages == 3
expect active Meter.panel == false
expect text Meter.label == "Ready"
expect text /Hud/Label != "Go"
expect store.coin >= 500
call Meter.Say "hello world"
log
click /Hud/Label
expect Meter.launches == 1
relaunch
expect Meter.launches == 1
expect timescale == 1
)");
    EXPECT_EQ(code, 0) << out.str();
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], R"({"line": 5, "cmd": "expect Meter.value == 0.5 0.0001", "expr": "Meter.value", "value": 0.5000000596046448, "ok": true, "t": 0.5})");
    EXPECT_EQ(lines[3], R"({"line": 10, "cmd": "print Meter.stages[1]", "expr": "Meter.stages[1]", "value": 4, "t": 0.52})");
    EXPECT_NE(out.str().find(R"({"line": 17, "cmd": "log", "level": "info", "text": "says hello world")"), std::string::npos);
    EXPECT_EQ(presses, (std::vector<std::string>{"press 540 100", "release"}));
}

TEST_F(Script, FailedExpectationStopsWithCodeOne) {
    // After 0.1 s the value is about 0.1, so the second line fails and the third would pass.
    // Getting one output line, not two, shows that the run ended at the failure.
    EXPECT_EQ(Run("advance 0.1\nexpect Meter.value > 5\nexpect Meter.value > 0\n"), 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(R"("ok": false)"), std::string::npos);
}

TEST_F(Script, ScriptErrorsNameTheirLineAndExitTwo) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Some values pass a limit only after a calculation: `advance 1e9` at 50 fps is 5e10 frames,
    // over 2147483647. Others check that a large number is refused and not cut to fit, such as
    // 1e10 for an int and 1e39 for a float.
    const Case cases[] = {
        {"launch\nfly 3\n", "line 2: unknown command 'fly'"},
        {"advance x\n", "line 1: 'x' is not a positive number"},
        {"expect Meter.value 3\n", "line 1: usage: expect EXPR OP VALUE [TOLERANCE]"},
        {"expect Meter.nope == 3\n", "line 1: Meter has no field 'nope'"},
        {"expect Nope.x == 3\n", "line 1: unknown component type 'Nope'"},
        {"expect Meter.stages[7] == 3\n", "line 1: index '7' out of range (3 entries)"},
        {"expect Meter.full < true\n", "line 1: '<' needs numbers"},
        {"call Meter.Nope\n", "line 1: Meter has no method 'Nope'"},
        {"store set coin 1.5\n", "line 1: '1.5' is not a 32-bit integer"},
        {"store set coin 1e10\n", "line 1: '1e10' is not a 32-bit integer"},
        {"frames 1e10\n", "line 1: frames '1e10' is out of range (0 to 2147483647)"},
        {"frames 2.5\n", "line 1: frames must be a whole number (0 to 2147483647), got '2.5'"},
        {"advance 1e9\n", "line 1: advance '1e9' is longer than 2147483647 frames at 50 fps"},
        {"press 1e39 5\n", "line 1: X '1e39' is out of range"},
        {"scroll up\n", "line 1: DY must be a number, got 'up'"},
        {"call Meter.Boost 1e300\n", "line 1: Meter.Boost: argument 1: expected float, got a number out of range"},
        {"call Meter.Boost\n", "line 1: Meter.Boost: takes 1 argument, got 0"},
        {"call Meter.Place 1e10 0\n", "line 1: argument 1 '1e10' is out of range (-2147483648 to 2147483647)"},
        {"call Meter.Place 1 0 2\n", "line 1: Meter.Place: takes 2 arguments, got 3"},
        {"call Meter.Twice 2\n", "line 1: Meter.Twice is a class-wide function: use call-static"},
        {"call-static Meter.Boost 1\n", "line 1: Meter.Boost is a method: use call"},
        {"call-static Meter.Nope\n", "line 1: Meter has no function 'Nope'"},
        {"press-where Meter.value > 5\n", "line 1: no active object has Meter.value > 5"},
        {"press-where /Game:Meter.value > 5\n", "line 1: usage: press-where Type.field OP VALUE"},
        {"expect log CONTAINS\n", "line 1: usage: expect EXPR OP VALUE [TOLERANCE]"},
        {"expect Meter.value CONTAINS 1\n", "line 1: CONTAINS needs a text or a list, got float"},
        {"print position /Nowhere\n", "line 1: no object at '/Nowhere'"},
        {"print position\n", "line 1: usage: position PATH"},
        {"print /Hud:Label.text\n", "line 1: '/Hud' has no Label"},
        {"print /Hud/Label:Label.size\n", "line 1: Label has no field 'size'"},
        {"key space\n", "line 1: 'key' is not available in this build"},
        {"click /Nowhere\n", "line 1: no object at '/Nowhere'"},
        {"print \"open\n", "script line 1: unterminated string"},
        {"shot menu\n", "line 1: 'shot' is not available in this build"},
    };
    for (const Case& c : cases) {
        // With no engine left over, scripts without a `launch` line show that the runner launches
        // by itself: "'/Hud' has no Label" can be said only once the scene is there.
        engine.reset();
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_NE(out.str().find(c.error), std::string::npos) << c.script << " gave " << out.str();
    }
}

TEST_F(Script, ShotsAreNamedOnceWithFileNames) {
    std::vector<std::string> taken;
    hooks.shot = [&taken](const std::string& name, std::string& file) {
        taken.push_back(name);
        file = "/gallery/" + name + ".png";
        return std::string();
    };
    EXPECT_EQ(Run("launch\nshot 01_menu\nadvance 0.1\nshot \"02-win\"\n"), 0) << out.str();
    EXPECT_EQ(taken, (std::vector<std::string>{"01_menu", "02-win"}));
    EXPECT_EQ(Lines().at(0), R"({"line": 2, "cmd": "shot 01_menu", "shot": "01_menu", "file": "/gallery/01_menu.png", "t": 0.0})");

    // A name is a file of the gallery's folder: a plain word, taken once.
    const std::pair<const char*, const char*> refused[] = {
        {"shot ../escape\n", "a shot's name is 1 to 64 of a-z, 0-9, '_' and '-' (it names a file): '../escape'"},
        {"shot Menu\n", "(it names a file): 'Menu'"},
        {"shot \"\"\n", "(it names a file): ''"},
        {"shot a b\n", "usage: shot NAME"},
        {"shot menu\nshot menu\n", "line 2: shot 'menu' is already taken on line 1"},
    };
    for (const auto& [script, error] : refused) {
        taken.clear();
        EXPECT_EQ(Run(script), 2) << script;
        EXPECT_NE(out.str().find(error), std::string::npos) << script << " gave " << out.str();
    }
    hooks.shot = [](const std::string&, std::string&) { return std::string("cannot write '/full/x.png'"); };
    EXPECT_EQ(Run("shot x\n"), 2);
    EXPECT_NE(out.str().find("line 1: cannot write '/full/x.png'"), std::string::npos) << out.str();
}

TEST_F(Script, ObjectsTransformsCallsAndTheLogSinceTheLastLogCommand) {
    // `expect log` and `count-log` look at entries since the last `log` command. The message from
    // Say is found before `log`; after it the count is 0 and the closing CONTAINS fails on
    // purpose, so the whole script ends with 1.
    const int code = Run(R"(launch
store set coin 7
expect store.coin == 7
expect /Hud/Label:Label.text == "Ready"
expect /Game:Meter.stages[2] == 6
expect text /Game:Meter.label == "Ready"
expect position /Hud/Label == [1,2,3]
expect local-position /Hud/Label == [0,2,3]
expect rotation /Game == [0,90,0] 0.001
expect scale /Game == [2,2,2]
call Meter.Place 9 0.25
expect Meter.stages[0] == 9
call-static Meter.Twice 21
press-where Label.text == "Ready"
release
call Meter.Say "hello world"
expect log CONTAINS "hello"
expect count-log "says" == 1
log
expect count-log "says" == 0
expect log CONTAINS "hello"
)");
    EXPECT_EQ(code, 1) << out.str();
    EXPECT_EQ(store["coin"], 7) << "a store set after the launch writes through";
    const std::string text = out.str();
    EXPECT_NE(text.find(R"("expr": "Meter.Twice 21", "value": 42)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("expr": "log", "value": "says hello world", "ok": true)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("expr": "log", "value": null, "ok": false)"), std::string::npos) << text;
    EXPECT_EQ(presses, (std::vector<std::string>{"press 540 100", "release"}));
}

TEST(ScriptParse, QuotesCommentsAndBlankLines) {
    const ScriptParse p = ParseScript("  \n# only a comment\ncall A.B \"x # y\" # trailing\r\nkey i\nprint playing /A#pop#x");
    ASSERT_TRUE(p.errors.empty());
    ASSERT_EQ(p.commands.size(), 3u);
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_EQ(p.commands[0].text, "call A.B \"x # y\"");
    // Arguments keep their quotes, so that ParseValue can later tell the text "12" from the number
    // 12; Unquote takes them off where text is wanted.
    EXPECT_EQ(p.commands[0].args, (std::vector<std::string>{"A.B", "\"x # y\""}));
    EXPECT_EQ(Unquote(p.commands[0].args[1]), "x # y");
    EXPECT_EQ(p.commands[1].verb, "key");
    EXPECT_EQ(p.commands[2].args, (std::vector<std::string>{"playing", "/A#pop#x"})) << "a '#' inside a word is kept";
    EXPECT_EQ(ParseValue("\"12\""), Json("12"));
    EXPECT_EQ(ParseValue("12"), Json(12));
    EXPECT_EQ(ParseValue("-0.5"), Json(-0.5));
    EXPECT_EQ(ParseValue("KAFA_SAG_UST"), Json("KAFA_SAG_UST"));
    EXPECT_EQ(ParseValue("[0,1.5]"), Json::array({0, 1.5}));
}

}  // namespace
}  // namespace krimble::test

namespace krimble::test {
namespace {

TEST(ReplayFiles, RoundTripAndRefuseDamage) {
    Replay r;
    r.header = {7, "office", 50};
    InputEvent down;
    down.kind = InputEventKind::POINTER_DOWN;
    down.position = {10, 20};
    r.entries = {{3, down}};
    // Not in alphabetical order, so the check on store[1] also shows that the values keep the
    // order they were given in.
    r.store = {{"firstGame", 1}, {"coin", -5}};
    r.endFrame = 9;
    Replay back;
    std::string error;
    ASSERT_TRUE(ParseReplay(FormatReplay(r), back, error)) << error;
    EXPECT_EQ(back.header.seed, 7u);
    ASSERT_EQ(back.store.size(), 2u);
    EXPECT_EQ(back.store[1].key, "coin");
    EXPECT_EQ(back.store[1].value, -5);
    EXPECT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].event, down);
    EXPECT_EQ(back.endFrame, 9);

    const std::string head = R"({"replay": 1, "seed": 1, "scene": "s", "fps": 60})";
    struct Case {
        std::string text;
        const char* error;
    };
    // The large numbers are chosen by type: 18446744073709551615 is 2^64 - 1 and would turn into
    // -1 if cut to 32 bits, 9223372036854775808 is one past a signed 64-bit number, and 2147483648
    // one past an int. An end line may not come before the last event, so its message names that
    // frame, or 0 when there is none.
    const Case cases[] = {
        {"", "line 1: empty replay"},
        {"{}", "line 1: expected the header {\"replay\": 1, ...}"},
        {R"({"replay": 1, "seed": 1, "scene": "s", "fps": 0})", "line 1: header: fps must be 1 to 1000"},
        {head + "\nnot json", "line 2: not a JSON object"},
        {head + "\n{\"frame\": 5, \"event\": {\"kind\": \"FLY\"}}",
         "line 2: event: kind: 'FLY' is not a member of krimble::InputEventKind"},
        {head + "\n{\"frame\": 5, \"event\": {}}\n{\"frame\": 4, \"event\": {}}", "line 3: frames must be positive and in order"},
        {head + "\n{\"end\": 3}\n{\"frame\": 5, \"event\": {}}", "line 3: nothing may follow the end line"},
        {head + "\n{\"store\": \"coin\", \"value\": 1.5}", "line 2: expected {\"store\": KEY, \"value\": N}"},
        {head + "\n{\"store\": \"coin\", \"value\": 9999999999}", "line 2: store value 9999999999 is not a 32-bit integer"},
        {head + "\n{\"frame\": 5, \"event\": {}}\n{\"store\": \"coin\", \"value\": 1}",
         "line 3: store values come before the first event"},
        {head + "\n{\"store\": \"coin\", \"value\": 18446744073709551615}",
         "line 2: store value 18446744073709551615 is not a 32-bit integer"},
        {head + "\n{\"frame\": 9223372036854775808, \"event\": {}}", "line 2: frame 9223372036854775808 is out of range (1 to 2147483647)"},
        {head + "\n{\"frame\": 2, \"event\": {}}\n{\"end\": 9223372036854775808}",
         "line 3: end must be a frame number from the last event's (2) to 2147483647"},
        {head + "\n{\"end\": 2147483648}", "line 2: end must be a frame number from the last event's (0) to 2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseReplay(c.text, back, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace krimble::test
