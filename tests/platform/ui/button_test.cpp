// Buttons call their bound methods through the component registry.

#include "ui_fixture.h"
#include "support/test_component.h"
#include "platform/core/codec.h"

namespace krimble::test {
namespace {

// Binds a button's onClick to methods by name from JSON, fires it by pointer or from code, and
// checks which calls arrive. ClickTarget registers its methods in Describe and records the calls
// in order. Bind resolves object paths in the running scene through ByPath and writes the bindings
// to the button. Broken bindings show up later, as lines collected by Reporter and as log entries
// when the button is pressed.
class ClickTarget : public Component {
    KRIMBLE_COMPONENT(ClickTarget)
public:
    std::vector<std::string> calls;
    void Describe(Reflect& r) override {
        r.Method("Ping", &ClickTarget::Ping);
        r.Method("Take", &ClickTarget::Take);
        r.Method("Name", &ClickTarget::Name);
    }
    void Ping() { calls.push_back("Ping"); }
    void Take(int v) { calls.push_back("Take " + std::to_string(v)); }
    void Name(std::string s) { calls.push_back("Name " + s); }
};
KRIMBLE_TEST_COMPONENT(ClickTarget);

// Turns the paths in the JSON into objects of the live scene. It holds the engine by reference, so
// it must not outlive it.
class ByPath : public ReflectContext {
public:
    explicit ByPath(Engine& e) : engine(e) {}
    GameObject* ResolveObject(std::string_view path) override { return engine.FindByPath(path); }
    Engine& engine;
};

// Keeps the field and message as one line and drops the component, so tests can compare whole
// reports as strings.
class Reporter : public ContractReport {
public:
    void Problem(const Component&, std::string_view field, std::string message) override {
        lines.push_back(std::string(field) + ": " + message);
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class Buttons : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        // The base SetUp runs before this. Object names matter here, because the JSON paths such
        // as /Managers/Game and /Canvas/Panel/Start are made of them.
        Build([&](Engine& e) {
            GameObject* managers = e.CreateObject("Managers");
            target = e.CreateObject("Game", managers->transform())->AddComponent<ClickTarget>();
            GameObject* canvas = MakeCanvas(e);
            panel = e.CreateObject("Panel", canvas->transform());
            GameObject* b = e.CreateObject("Start", panel->transform());
            button = b->AddComponent<Button>();
            b->AddComponent<Image>();
            Rect(b, {100, 100}, {200, 100});
            label = e.CreateObject("Label", b->transform())->AddComponent<Text>();
            label->text = "START";
            // Same size as the button and placed at its corner, so the label covers the button and
            // a tap meets the label first.
            Rect(label->gameObject(), {0, 0}, {200, 100});
        });
    }
    // Call it after SetUp, once the button exists. A wrong method or component name does not fail
    // here, as the broken-bindings test shows. The assertion ends this helper but not the test
    // that called it.
    void Bind(const char* json) {
        ByPath ctx(engine);
        Codec<BoundEvent>::Write(button->onClick, Json::parse(json), ctx);
        ASSERT_TRUE(ctx.problems.empty()) << ctx.problems.front().message;
    }

    ClickTarget* target = nullptr;
    GameObject* panel = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(Buttons, ClickCallsTheBoundMethodsWithTheirArguments) {
    Bind(R"([{"target": "/Managers/Game", "method": "Take", "arg": 7},
             {"target": "/Managers/Game", "component": "ClickTarget", "method": "Ping"},
             {"target": "/Managers/Game", "method": "Name", "arg": "kafa"}])");
    Tap(200, 150);  // on the label, which passes the click to its button
    EXPECT_EQ(target->calls, (Lines{"Take 7", "Ping", "Name kafa"}));
}

TEST_F(Buttons, NoClickWhenNotInteractableReleasedOutsideOrPressedFromCode) {
    Bind(R"([{"target": "/Managers/Game", "method": "Ping"}])");
    int listened = 0;
    button->onClick.AddListener([&] { ++listened; });

    button->interactable = false;
    Tap(200, 150);
    EXPECT_TRUE(target->calls.empty());
    EXPECT_TRUE(UI::IsPointerOverWidget()) << "a disabled button still covers the world";

    button->interactable = true;
    // Press and release fall in separate frames so that the pressed state can be seen between
    // them. The release lands outside the button, so it must clear that state without a click.
    pointer().PointerDown(200, 150);
    Frame();
    EXPECT_TRUE(button->isPressed());
    pointer().PointerUp(900, 900);
    Frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(target->calls.empty());

    button->Press();
    EXPECT_EQ(target->calls, (Lines{"Ping"}));
    // The listener was added before the disabled tap and the outside release, so a count of 1
    // shows that neither reached it.
    EXPECT_EQ(listened, 1) << "code listeners follow the scene's bindings";
}

TEST_F(Buttons, GameObjectSetActiveBinding) {
    // Naming GameObject as the component binds to the object itself. Hiding the panel also takes
    // the button below it out of hit testing.
    Bind(R"([{"target": "/Canvas/Panel", "component": "GameObject", "method": "SetActive", "arg": false}])");
    Tap(200, 150);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(UI::WidgetAt({200, 150}), nullptr);
}

TEST_F(Buttons, BrokenBindingsAreReportedAndSkipped) {
    Bind(R"([{"target": "/Managers/Game", "method": "Explode"},
             {"target": "/Managers/Game", "component": "Button", "method": "Ping"},
             {"target": "/Managers/Game", "method": "Ping"}])");
    Reporter report;
    button->CheckContract(report);
    EXPECT_EQ(report.lines, (Lines{"onClick[0]: no component on /Managers/Game has a method 'Explode'",
                                   "onClick[1]: /Managers/Game has no Button"}));
    // Emptied so that the count below covers just this press: one entry for each of the two broken
    // bindings, while the third still calls Ping.
    Log::ClearCapture();
    button->Press();
    EXPECT_EQ(target->calls, (Lines{"Ping"}));
    EXPECT_EQ(Log::Captured().size(), 2u);
}

TEST_F(Buttons, ClonedButtonsKeepTheirBindingsInsideTheClone) {
    // The binding points at the button's own object. In the copy it must point at the copy, or
    // pressing the clone would hide the original.
    Bind(R"([{"target": "/Canvas/Panel/Start", "component": "GameObject", "method": "SetActive", "arg": false}])");
    GameObject* copy = Instantiate(button->gameObject(), panel->transform());
    auto* b = copy->GetComponent<Button>();
    ASSERT_EQ(b->onClick.bindings.size(), 1u);
    EXPECT_EQ(b->onClick.bindings[0].target, copy);
    b->Press();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

}  // namespace
}  // namespace krimble::test
