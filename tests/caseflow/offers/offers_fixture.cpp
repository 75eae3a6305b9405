/*
 * Builds in code a small scene for the offer and tutorial tests and steps it by hand. SetUp leaves
 * a relaunched process with an empty store; a test then writes the tool states or flags it needs,
 * and Load builds the scene over them and runs one frame. Tests act on the controller and the
 * touch manager that the scene holds, and read the outcome back from them.
 */
#include "offers_fixture.h"

#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"
#include "suspect/touch_manager.h"

namespace krimble::test {
namespace {

GameObject* Make(Engine& e, const std::string& name, GameObject* parent, bool active = true) {
    GameObject* o = e.CreateObject(name, parent ? parent->transform() : nullptr);
    o->SetActive(active);
    return o;
}

void BuildScene(Engine& e) {
    GameObject* root = Make(e, "Case", nullptr);
    GameObject* camera = Make(e, "Camera", nullptr);
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->fieldOfView = 50.f;

    GameObject* game = Make(e, "Game", root, false);
    Make(e, "HintBar", game);
    GameObject* prize = Make(e, "PrizeItem", root, false);
    Make(e, "Card", prize);
    GameObject* tutorial = Make(e, "Tutorial", root, false);
    // Children 1, 3 and 5 start hidden and 0, 2 and 4 shown, so a test can see which ones the
    // tutorial switched.
    for (int i = 0; i < 6; ++i) Make(e, "Child" + std::to_string(i), tutorial, i != 1 && i != 3 && i != 5);
    Animator* drag = tutorial->AddComponent<Animator>();
    drag->parameters.push_back({.name = "dragAnim"});

    GameObject* bar = Make(e, "ToolBar", nullptr);
    GameObject* buttons = Make(e, "Buttons", Make(e, "Row", Make(e, "Frame", bar)));
    for (int i = 0; i < 7; ++i) {
        GameObject* button = Make(e, "Tool" + std::to_string(i), buttons);
        for (int m = 0; m < 6; ++m) Make(e, "Mark" + std::to_string(m), button, false);
    }
    TouchManager* touch = Make(e, "Touch", nullptr)->AddComponent<TouchManager>();
    touch->aracBtParent = buttons->transform();
    touch->controlLayer = 256;

    // Added once the panels exist, and given its references before the first tick, which comes in
    // Load.
    KrimbleManager* km = root->AddComponent<KrimbleManager>();
    km->panels.main = Make(e, "Main", root);
    km->panels.game = game;
    km->panels.prizeItem = prize;
    km->panels.ozelGorevPanel = Make(e, "OzelGorevPanel", root, false);
    km->freeCoinObj = Make(e, "FreeCoins", root, false);
    km->tutorialPanel = tutorial;
    km->mainMenuCamera = camera;
    km->gameCamera = Make(e, "GameCamera", nullptr);
}

}  // namespace

void OffersTest::SetUp() {
    Log::SetEcho(false);
    Log::ClearCapture();
    Process::Relaunch();
    KeyValueStore::SetDefault(KeyValueStore());
    Random::InitState(1);
}

void OffersTest::TearDown() {
    // The tutorial's pause sets the time scale to 0; a test that ends during it must not hand
    // stopped time to the next.
    Time::SetTimeScale(1.f);
    Process::Relaunch();
}

void OffersTest::Load() {
    GameConst::firstGame = 1;
    engine.RegisterScene("offers", BuildScene);
    ASSERT_TRUE(engine.LoadSceneNow("offers"));
    km = KrimbleManager::instance;
    ASSERT_NE(km, nullptr);
    Step();
}

void OffersTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) engine.Tick(kStep);
}

GameObject* OffersTest::At(const std::string& path) const {
    GameObject* o = engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

GameObject* OffersTest::ToolMark(int tool, int mark) const {
    // Needs Load first, for the touch manager. Buttons and marks are created in index order, so
    // child numbers match tools 0 to 6 and marks 0 to 5.
    return TouchManager::instance->aracBtParent->GetChild(tool)->GetChild(mark)->gameObject;
}

}  // namespace krimble::test
