// Scene reload keeps the survivors and rebuilds the rest; relaunch resets class-wide fields.

#include "recorder.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

namespace krimble::test {
namespace {

// Loads one scene with a singleton, a counter and a recording panel, then reloads it or relaunches
// the engine and checks what is kept. Service marks its object to outlive a load, and a second
// copy that wakes destroys itself. Counter keeps a class-wide count beside a per-instance one,
// which tells a reload from a relaunch. Both name their static fields in Describe, and a relaunch
// puts those back to their start values.
class Service : public Component {
    KRIMBLE_COMPONENT(Service)
public:
    static inline Service* Instance = nullptr;
    int routesSeen = 0;
    void Describe(Reflect& r) override { r.ClassField("Instance", Instance); }
    void Awake() override {
        if (Instance && Instance != this) {
            // The early return leaves Instance on the survivor; going on would point it at an
            // object about to be destroyed.
            Destroy(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
};
KRIMBLE_TEST_COMPONENT(Service);

class Counter : public Component {
    KRIMBLE_COMPONENT(Counter)
public:
    static inline int loads = 0;
    static inline std::string current = "none";
    int perLoad = 0;
    void Describe(Reflect& r) override {
        r.ClassField("loads", loads);
        r.ClassField("current", current);
        r.Field("perLoad", perLoad);
    }
    void Awake() override {
        ++loads;
        ++perLoad;
        current = "case" + std::to_string(loads);
    }
};
KRIMBLE_TEST_COMPONENT(Counter);

class Reload : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Process::Relaunch();
        engine.RegisterScene("office", [](Engine& e) {
            e.CreateObject("Ads")->AddComponent<Service>();
            e.CreateObject("Game")->AddComponent<Counter>();
            auto* r = e.CreateObject("Panel")->AddComponent<Recorder>();
            r->label = "panel";
        });
        engine.LoadSceneNow("office");
        engine.Tick(0.02);
    }
    // The static fields outlive the fixture, so they are reset here for whatever test runs next.
    void TearDown() override { Process::Relaunch(); }
    Engine engine;
};

TEST_F(Reload, KeepsSurvivorsAndRebuildsTheRest) {
    Service* first = Service::Instance;
    GameObject* oldPanel = GameObject::Find("Panel");
    SceneManager::ReloadActive();
    EXPECT_EQ(GameObject::Find("Panel"), oldPanel) << "the load waits for the end of the frame";
    Journal().clear();
    engine.Tick(0.02);

    EXPECT_EQ(Service::Instance, first) << "the survivor stays and the reload's copy destroyed itself";
    // Four objects are made or kept: the surviving Ads and the new Ads, Game and Panel. The new
    // Ads goes, which leaves three.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 3u);
    EXPECT_EQ(Counter::loads, 2);
    EXPECT_EQ(GameObject::Find("Game")->GetComponent<Counter>()->perLoad, 1) << "rebuilt from the scene";
    // The old panel finishes its frame before it is torn down, and the new one gets no update
    // until a later tick.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"panel.FixedUpdate", "panel.Update", "panel.LateUpdate",
                                                   "panel.OnDisable", "panel.OnDestroy", "panel.Awake",
                                                   "panel.OnEnable"}));
    EXPECT_EQ(engine.sceneLoads(), 2);
}

TEST_F(Reload, RelaunchResetsClassWideFieldsToTheirStartValues) {
    SceneManager::ReloadActive();
    engine.Tick(0.02);
    ASSERT_EQ(Counter::current, "case2");
    engine.Relaunch();
    EXPECT_EQ(Counter::loads, 1) << "reset to 0, then the first scene loaded once";
    EXPECT_EQ(Counter::current, "case1");
    EXPECT_NE(Service::Instance, nullptr);
    EXPECT_EQ(engine.sceneLoads(), 1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 3u) << "survivors do not survive a relaunch";
}

}  // namespace
}  // namespace krimble::test
