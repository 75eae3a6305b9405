// Lifecycle order, activation, destruction and frame phases.

#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace krimble::test {
namespace {

using Lines = std::vector<std::string>;

// Journal lines read "label.Callback", so a suffix picks one callback across all labels. The size
// check comes first because the unsigned subtraction would wrap for a shorter line. A leading dot
// matters: ".Update" leaves out "a.FixedUpdate" and "a.LateUpdate", which "Update" would match.
Lines Only(const std::string& suffix) {
    Lines out;
    for (const auto& l : Journal())
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
    return out;
}

// The label is set after AddComponent returns. While a scene is being built Awake is held back, so
// its line carries the label; on a running engine Awake and OnEnable have already been noted with
// an empty one.
Recorder* Add(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
}

// Keeps the delta time seen in each fixed step, so a test can check both the number of steps and
// their length.
class Probe : public Component {
    KRIMBLE_COMPONENT(Probe)
public:
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(Time::deltaTime()); }
};

// A hook overridden by a base class below Component reaches the derived type too; a type that
// overrides none is in no pass.
class UpdatingBase : public Component {
public:
    int updates = 0, guis = 0;
    void Update() override { ++updates; }
    void OnGUI() override { ++guis; }
};
class InheritsUpdate : public UpdatingBase {
    KRIMBLE_COMPONENT(InheritsUpdate)
};
class NoHooks : public Component {
    KRIMBLE_COMPONENT(NoHooks)
};

TEST(ComponentCallbacks, TheMaskFollowsEveryOverrideDownTheLine) {
    // InheritsUpdate overrides nothing itself, so both bits can come only from UpdatingBase.
    EXPECT_EQ(InheritsUpdate().Callbacks(), kCallsUpdate | kCallsOnGUI);
    EXPECT_EQ(NoHooks().Callbacks(), 0);
    EXPECT_EQ(Probe().Callbacks(), kCallsFixedUpdate);
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives each test while the engine is built anew, so lines from an earlier test
    // must be dropped here.
    void SetUp() override { Journal().clear(); }
    Engine engine;
};

TEST_F(Lifecycle, AwakeAndOnEnableForAllThenStartInSceneOrder) {
    // Objects and components are added out of order on purpose. The expected order walks the
    // hierarchy depth first: A, its child A1, then B, although B was created before A1 and got its
    // component first. Components on one object keep the order in which they were added.
    engine.RegisterScene("s", [](Engine& e) {
        GameObject* a = e.CreateObject("A");
        GameObject* b = e.CreateObject("B");
        GameObject* a1 = e.CreateObject("A1", a->transform());
        Add(b, "b");
        Add(a, "a");
        Add(a1, "a1");
        Add(a, "a_second");
    });
    engine.LoadSceneNow("s");
    // Awake and OnEnable run as a pair for one component before the next is touched; Start waits
    // for the first Tick.
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a_second.Awake", "a_second.OnEnable", "a1.Awake",
                                "a1.OnEnable", "b.Awake", "b.OnEnable"}));
    Journal().clear();
    engine.Tick(0.01);
    EXPECT_EQ(Only("Start"), (Lines{"a.Start", "a_second.Start", "a1.Start", "b.Start"}));
    EXPECT_EQ(Journal().front(), "a.Start") << "Start runs before the first frame's updates";
}

TEST_F(Lifecycle, InheritedHooksRunInTheirPasses) {
    InheritsUpdate* c = nullptr;
    // The builder runs inside LoadSceneNow, so c is null until that call returns.
    engine.RegisterScene("s", [&](Engine& e) { c = e.CreateObject("A")->AddComponent<InheritsUpdate>(); });
    engine.LoadSceneNow("s");
    engine.Tick(0.01);
    engine.Tick(0.01);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(c->guis, 2);
}

TEST_F(Lifecycle, InactiveObjectIsAwokenWhenFirstActivatedAndEnabledOnEveryActivation) {
    GameObject* held = nullptr;
    engine.RegisterScene("s", [&](Engine& e) {
        held = e.CreateObject("Held");
        held->SetActive(false);
        // Child is never switched off itself; it stays silent because its parent is inactive.
        Add(e.CreateObject("Child", held->transform()), "child");
        Add(held, "held");
    });
    engine.LoadSceneNow("s");
    engine.Tick(0.01);
    EXPECT_TRUE(Journal().empty());

    held->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"held.Awake", "held.OnEnable", "child.Awake", "child.OnEnable"}));
    Journal().clear();
    held->SetActive(false);
    held->SetActive(true);
    // Awake isn't repeated on the second activation, and the whole subtree is disabled before any
    // of it is enabled again.
    EXPECT_EQ(Journal(), (Lines{"held.OnDisable", "child.OnDisable", "held.OnEnable", "child.OnEnable"}));
    EXPECT_TRUE(held->transform()->GetChild(0)->gameObject->activeInHierarchy());
}

TEST_F(Lifecycle, RuntimeObjectsAwakeAtOnceAndStartBeforeTheNextFrame) {
    engine.RegisterScene("s", [](Engine&) {});
    engine.LoadSceneNow("s");
    Add(GameObject::Create("Late"), "late");  // the label is set after Awake and OnEnable ran
    EXPECT_EQ(Journal(), (Lines{".Awake", ".OnEnable"}));
    engine.Tick(0.01);
    // The first two lines are the unlabelled Awake and OnEnable, so index 2 is the first thing the
    // tick did.
    EXPECT_EQ(Journal()[2], "late.Start");
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButStartsOnlyWhenEnabled) {
    Recorder* r = nullptr;
    engine.RegisterScene("s", [&](Engine& e) {
        r = Add(e.CreateObject("A"), "a");
        // Switched off while the scene is still being built, hence before Awake, which is why no
        // OnEnable is noted on load.
        r->SetEnabled(false);
    });
    engine.LoadSceneNow("s");
    // Two ticks of 0.005 add up to 0.01, less than the fixed step of 0.02, so no FixedUpdate can
    // appear in the exact lists below.
    engine.Tick(0.005);
    EXPECT_EQ(Journal(), (Lines{"a.Awake"}));
    r->SetEnabled(true);
    engine.Tick(0.005);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* a = nullptr;
    engine.RegisterScene("s", [&](Engine& e) {
        a = e.CreateObject("A");
        Add(a, "a");
        Add(e.CreateObject("Kid", a->transform()), "kid");
    });
    engine.LoadSceneNow("s");
    engine.Tick(0.01);
    Journal().clear();
    // Destroy only marks the object: the pointer can still be read and no hook has run, but Find
    // no longer returns it. The hooks run during the next Tick, the parent's before the child's.
    Destroy(a);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    engine.Tick(0.01);
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable", "a.OnDestroy", "kid.OnDisable", "kid.OnDestroy"}))
        << "a destroyed object gets no more updates";
    // Only A was passed to Destroy; the count reaches zero because its child goes with it.
    EXPECT_EQ(engine.objectCount(), 0u);
}

// Two modules that each hear one kind of destruction only; a third hears none. The engine stops
// asking a module that does not listen, and must never stop asking one that does.
struct HearsObjects : EngineModule {
    static constexpr ModuleSlot kSlot = ModuleSlot::SDK;
    explicit HearsObjects(Engine&) {}
    void OnObjectDestroyed(GameObject& o) override { Journal().push_back(o.name + ".objectGone"); }
};
struct HearsComponents : EngineModule {
    static constexpr ModuleSlot kSlot = ModuleSlot::AUDIO;
    explicit HearsComponents(Engine&) {}
    void OnComponentDestroyed(Component& c) override {
        // The cast is valid only because this test's scene holds no component other than Recorder.
        Journal().push_back(static_cast<Recorder&>(c).label + ".componentGone");
    }
};
struct HearsNothing : EngineModule {
    static constexpr ModuleSlot kSlot = ModuleSlot::PHYSICS;
    explicit HearsNothing(Engine&) {}
};

TEST_F(Lifecycle, ModulesHearEveryDestructionTheyListenFor) {
    // The modules are set up before the scene loads, with the silent one first, so that passing
    // over it must not affect the two that listen.
    engine.Module<HearsNothing>();
    engine.Module<HearsObjects>();
    engine.Module<HearsComponents>();
    engine.RegisterScene("s", [](Engine& e) {
        GameObject* a = e.CreateObject("A");
        Add(a, "a1");
        Add(a, "a2");
        Add(e.CreateObject("B"), "b");
        Add(e.CreateObject("C"), "c");
    });
    engine.LoadSceneNow("s");
    engine.Tick(0.01);
    // Filters out the Recorder's own lines such as "a1.OnDestroy", leaving what the modules wrote.
    const auto gone = [] {
        Lines out;
        for (const auto& l : Journal())
            if (l.ends_with("Gone")) out.push_back(l);
        return out;
    };
    // One batch, then a component alone, then another object in a later frame.
    Journal().clear();
    // Both components are reported before the object that owned them.
    Destroy(GameObject::Find("A"));
    engine.Tick(0.01);
    EXPECT_EQ(gone(), (Lines{"a1.componentGone", "a2.componentGone", "A.objectGone"}));
    Journal().clear();
    // Destroying a component alone leaves its object in place, so no "B.objectGone" is expected.
    Destroy(GameObject::Find("B")->GetComponent<Recorder>());
    engine.Tick(0.01);
    Destroy(GameObject::Find("C"));
    engine.Tick(0.01);
    EXPECT_EQ(gone(), (Lines{"b.componentGone", "c.componentGone", "C.objectGone"}));
}

TEST_F(Lifecycle, FrameRunsFixedStepsThenUpdateThenLateUpdate) {
    engine.RegisterScene("s", [](Engine& e) { Add(e.CreateObject("A"), "a"); });
    engine.LoadSceneNow("s");
    // Gets Start out of the way, so that the list below holds only the phases of one ordinary
    // frame.
    engine.Tick(0.01);
    Journal().clear();
    engine.Tick(0.05);  // 0.01 carried over + 0.05 = three steps of 0.02
    EXPECT_EQ(Journal(), (Lines{"a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsAreBoundedAndStopAtTimeScaleZero) {
    engine.RegisterScene("s", [](Engine& e) { Add(e.CreateObject("A"), "a"); });
    engine.LoadSceneNow("s");
    // A tick of zero length runs Start without adding any time, so the step counts below depend on
    // the next tick alone.
    engine.Tick(0.0);
    Journal().clear();
    engine.Tick(10.0);  // a long hitch: cut to maximumDeltaTime
    // The frame is cut to a third of a second, and 0.3333 / 0.02 = 16.67, so 16 whole steps run.
    // Time::time() still advances by the full third.
    EXPECT_EQ(Only(".FixedUpdate").size(), 16u);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);

    Journal().clear();
    Time::SetTimeScale(0);
    engine.Tick(0.1);
    // With no scaled time there is nothing to step through, but Update still runs once, and
    // unscaled time still passes.
    EXPECT_TRUE(Only(".FixedUpdate").empty());
    EXPECT_EQ(Only(".Update").size(), 1u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(Lifecycle, AFrameRunsAtMostTheCappedNumberOfStepsAndDropsTheBacklog) {
    engine.RegisterScene("s", [](Engine& e) { Add(e.CreateObject("A"), "a"); });
    engine.LoadSceneNow("s");
    engine.Tick(0.0);
    Journal().clear();
    Time::SetTimeScale(3);
    engine.Tick(10.0);  // cut to a third of a second, times three: 50 steps' worth
    EXPECT_EQ(Only(".FixedUpdate").size(), 20u) << "a frame runs at most 20 fixed steps";

    Journal().clear();
    // Adds no time of its own, so any FixedUpdate here could come only from the 30 steps left over
    // by the last frame.
    engine.Tick(0.0);
    EXPECT_TRUE(Only(".FixedUpdate").empty()) << "the steps beyond the cap are not carried over";
}

TEST_F(Lifecycle, DeltaTimeIsTheStepLengthInsideAFixedStep) {
    Probe* p = nullptr;
    engine.RegisterScene("s", [&](Engine& e) { p = e.CreateObject("P")->AddComponent<Probe>(); });
    engine.LoadSceneNow("s");
    Time::SetTimeScale(0.5f);
    engine.Tick(0.0);
    engine.Tick(0.08);  // 0.04 of scaled time: two steps
    // The frame's own scaled delta is 0.04; inside FixedUpdate the component must see 0.02
    // instead.
    EXPECT_EQ(p->seen, (std::vector<float>{0.02f, 0.02f}));
}

}  // namespace
}  // namespace krimble::test
