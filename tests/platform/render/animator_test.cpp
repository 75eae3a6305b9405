// Animator: states and transitions from the scene, bools and triggers, poses on children.

#include "render_fixture.h"

#include "platform/core/codec.h"
#include "platform/render/animator.h"

namespace krimble::test {
namespace {

// A chest: the lid opens while "Open" is set; "Hop" makes the chest jump once from any state.
const char* kChest = R"({
  "defaultState": "Closed",
  "parameters": [{"name": "Open", "type": "BOOL"}, {"name": "Hop", "type": "TRIGGER"}],
  "states": [
    {"name": "Closed", "loop": true, "length": 1,
     "tracks": [{"path": "Lid", "property": "ROTATION", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "Open",
     "tracks": [{"path": "Lid", "property": "ROTATION",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-90, 0, 0]}]}]},
    {"name": "Jump",
     "tracks": [{"property": "POSITION", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]},
                                                 {"time": 1, "value": [0, 0, 0]}]}]}
  ],
  "transitions": [
    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open", "mode": "IF"}]},
    {"from": "Open", "to": "Closed", "duration": 0.5, "conditions": [{"parameter": "Open", "mode": "IF_NOT"}]},
    {"from": "*", "to": "Jump", "conditions": [{"parameter": "Hop", "mode": "IF"}]},
    {"from": "Jump", "to": "Closed"}
  ]})";

// Puts the chest's graph on an animator whose object has one child, the lid, so tracks can move
// both the object itself and a descendant found by its path.
class AnimatorTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        lid = GameObject::Create("Lid", object->transform())->transform();
        // The object stays inactive while the animator is added and its fields are written, so
        // that the animator first becomes active with its states, parameters and transitions in
        // place.
        object->SetActive(false);
        animator = object->AddComponent<Animator>();
        FieldWriter w;
        w.Write(*animator, Json::parse(kChest));
        EXPECT_TRUE(w.problems.empty());
        object->SetActive(true);
    }
    // How far the lid is, in degrees, from a turn of x about the x axis; close to zero means it is
    // in that pose.
    float LidAngleTo(float x) { return Angle(lid->localRotation(), Euler(x, 0, 0)); }

    Animator* animator = nullptr;
    Transform* lid = nullptr;
};

TEST_F(AnimatorTest, BoolOpensAndClosesTheLid) {
    Advance(0.1);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    animator->SetBool("Open", true);
    Advance(0.05, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Open");
    // The frame that takes a transition leaves the new state at time 0. The 0.25 s that follow are
    // therefore half of the 0.5 s between the keys, which gives -45 degrees.
    EXPECT_EQ(animator->stateTime(), 0.f);
    Advance(0.25, 0.05);
    EXPECT_LT(LidAngleTo(-45), 1e-2f);
    Advance(1.0, 0.05);
    EXPECT_LT(LidAngleTo(-90), 1e-2f) << "a state without loop holds its last pose";
    EXPECT_TRUE(animator->IsInState("Open")) << "a bool is not consumed";

    // The way back has a duration of 0.5 s, so the pose is blended: 0.25 s in, -90 and 0 mix
    // evenly to -45, and at 0.5 s the transition ends.
    animator->SetBool("Open", false);
    Advance(0.05, 0.05);
    EXPECT_TRUE(animator->isInTransition());
    Advance(0.25, 0.05);
    EXPECT_LT(LidAngleTo(-45), 1e-2f) << "half way through the cross-fade";
    Advance(0.25, 0.05);
    EXPECT_LT(LidAngleTo(0), 1e-2f);
    EXPECT_FALSE(animator->isInTransition());
}

TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    Advance(0.1);
    animator->SetTrigger("Hop");
    EXPECT_TRUE(animator->IsTriggerSet("Hop"));
    Advance(0.1);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Hop"));
    Advance(0.5);
    // Jump began at time 0 in the frame that used the trigger, so 0.5 s later it is at its middle
    // key, the top of the hop.
    EXPECT_NEAR(object->transform()->localPosition().y, 1.f, 1e-4f);

    // While jumping, "*" → Jump does not re-enter; the trigger waits for a transition to use it.
    animator->SetTrigger("Hop");
    Advance(0.2);
    EXPECT_TRUE(animator->IsTriggerSet("Hop"));
    // 0.5 + 0.2 s: the state's time ran on, so the second trigger did not restart the jump.
    EXPECT_NEAR(animator->stateTime(), 0.7f, 1e-4f);
    // Left set, the trigger would start another jump as soon as the chest is back in Closed,
    // because the "*" transition applies there too.
    animator->ResetTrigger("Hop");
    Advance(0.3);  // exit time reached: back to Closed
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_NEAR(object->transform()->localPosition().y, 0.f, 1e-4f);
    Advance(0.3);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultsUnlessKept) {
    animator->SetBool("Open", true);
    Advance(0.2);
    EXPECT_EQ(animator->currentStateName(), "Open");
    animator->SetEnabled(false);
    const Quaternion held = lid->localRotation();
    Advance(0.3);
    EXPECT_EQ(lid->localRotation(), held) << "a disabled animator writes nothing";
    // Enabling again, not disabling, is followed by the check that the bool is back to false and
    // the state to Closed. With keepStateOnDisable set, both survive the same round trip.
    animator->SetEnabled(true);
    EXPECT_FALSE(animator->GetBool("Open"));
    Advance(0.1);
    EXPECT_EQ(animator->currentStateName(), "Closed");

    animator->keepStateOnDisable = true;
    animator->SetBool("Open", true);
    Advance(0.2);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->currentStateName(), "Open");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndTimeScaleHoldsIt) {
    // The second argument is a share of the state's length, not seconds: half of 0.5 s is 0.25 s,
    // or -45 degrees, while 0.5 s would give -90. The pose is written at once, without a frame in
    // between.
    animator->Play("Open", 0.5f);
    EXPECT_LT(LidAngleTo(-45), 1e-2f);
    Time::SetTimeScale(0);
    Advance(1.0);
    EXPECT_LT(LidAngleTo(-45), 1e-2f);
    // The time scale is global, so it is put back before anything else runs.
    Time::SetTimeScale(1);
    // Emptied here so that the size check below counts only what Play logs.
    Log::ClearCapture();
    animator->Play("Dance");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].text, "Animator on /Thing: no state 'Dance'");
}

TEST_F(AnimatorTest, ATargetOnItsWayOutHandsItsTrackToANamesake) {
    // Created beside the lid under the same parent, so once it is renamed the track path "Lid" can
    // lead to it.
    Transform* spare = GameObject::Create("Spare", lid->parent())->transform();
    animator->SetBool("Open", true);
    Advance(1.0, 0.05);
    ASSERT_LT(LidAngleTo(-90), 1e-2f);
    // Gone and renamed in one frame, with no object added or removed yet: the same frame's pose
    // goes to the namesake.
    Destroy(lid->gameObject);
    spare->gameObject->name = "Lid";
    // A single tick has to notice both the destroyed target and the new name. Open is past its
    // last key, so the pose handed over is the held -90 degrees.
    engine.Tick(0.1);
    EXPECT_LT(Angle(spare->localRotation(), Euler(-90, 0, 0)), 1e-2f);
}

// Collects each reported problem as "field: message" and ignores the component, so that a test can
// compare the whole report as a list of strings.
class Problems : public ContractReport {
public:
    void Problem(const Component&, std::string_view field, std::string message) override {
        lines.push_back(std::string(field) + ": " + message);
    }
    std::vector<std::string> lines;
};

TEST_F(AnimatorTest, ContractNamesBadStatesAndPaths) {
    Problems ok;
    animator->CheckContract(ok);
    EXPECT_TRUE(ok.lines.empty());

    animator->defaultState = "Shut";
    // Appends a second "Closed" at the end, so index 1 below is still "Open".
    animator->states.push_back(animator->states[0]);
    animator->states[1].tracks[0].path = "Lid/Hinge";
    animator->transitions.push_back({"Opened", "Gone", {}, false, 1, 0, false});
    Problems report;
    animator->CheckContract(report);
    // Compares the lists whole, so the order in which problems are reported is part of what is
    // expected, and any extra one fails the test.
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "states: two states are named 'Closed'",
                                "defaultState: no state 'Shut'",
                                "transitions: transition from unknown state 'Opened'",
                                "transitions: transition to unknown state 'Gone'",
                                "states: state 'Open': track path 'Lid/Hinge' names no descendant of /Thing",
                            }));
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnce) {
    animator->SetBool("Opn", true);
    animator->SetBool("Opn", false);
    animator->SetBool("Open", true);
    int warnings = 0;
    // Each comparison adds 0 or 1. Two writes to the unknown name count once, and the write to
    // "Open" adds nothing.
    for (const auto& l : Log::Captured()) warnings += l.level == LogLevel::WARNING;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace krimble::test
