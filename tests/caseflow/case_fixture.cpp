/*
 * Drives a KrimbleManager through a real scene without input or a window's clock. SetUp resets the
 * process-wide state, Load builds the scene and picks up its manager and driver, and from then on
 * time passes only through Step. Press and Release merely set the driver's flag or end the work;
 * the driver turns that flag into OnTorture calls during the physics step. Load must therefore
 * come before any of the other helpers that touch the manager.
 */
#include "case_fixture.h"

#include "platform/core/component_registry.h"
#include "platform/scene/scene_file.h"
#include "platform/store/key_value_store.h"
#include "support/test_component.h"

#include <filesystem>

namespace krimble::test {

KRIMBLE_TEST_COMPONENT(WorkDriver);
KRIMBLE_TEST_COMPONENT(CaseProbe);
KRIMBLE_TEST_COMPONENT(EnableCounter);

std::vector<std::string>& CaseJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void WorkDriver::FixedUpdate() {
    KrimbleManager* km = KrimbleManager::instance;
    if (!km) return;
    // Lifting the finger before reporting means work does not resume by itself after a confession;
    // the test has to press again.
    if (km->touchOff) down = false;
    if (down) km->OnTorture(zone);
}

void CaseProbe::Describe(Reflect& r) { r.Field("label", label); }

void CaseProbe::Start() {
    KrimbleManager* km = KrimbleManager::instance;
    // Records the subscriber count before adding its own handlers, so the journal shows who came
    // earlier.
    CaseJournal().push_back(label + " found " + std::to_string(km->onCompleteKrimble.size()) + " before it");
    km->onCompleteKrimble += [this] { CaseJournal().push_back(label + " complete"); };
    km->onFailKrimble += [this] { CaseJournal().push_back(label + " fail"); };
}

void CaseTest::SetUp() {
    Log::SetEcho(false);
    Log::ClearCapture();
    Process::Relaunch();
    KeyValueStore::SetDefault(KeyValueStore());
    Random::InitState(1);
    // The journal and the counter are statics of the tests themselves and are cleared by hand.
    CaseJournal().clear();
    EnableCounter::enables = 0;
}

void CaseTest::TearDown() { Process::Relaunch(); }

std::string CaseTest::ScenePath() {
    return (std::filesystem::path(__FILE__).parent_path() / "case_scene.json").string();
}

void CaseTest::Load() {
    const std::vector<std::string> problems = RegisterSceneFile(engine, "case", ScenePath());
    for (const std::string& p : problems) ADD_FAILURE() << p;
    ASSERT_TRUE(engine.LoadSceneNow("case"));
    // Fetched again on every load, since a test may load the scene more than once.
    km = KrimbleManager::instance;
    ASSERT_NE(km, nullptr);
    driver = At("/Driver")->GetComponent<WorkDriver>();
    Step();
}

void CaseTest::StartInterrogation() {
    // Set before Load so that the scene's first frame already sees a returning player.
    GameConst::firstGame = 1;
    Load();
    km->StartGame();
    Advance(0.5);
}

void CaseTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) engine.Tick(kStep);
}

void CaseTest::Press() {
    if (!km->touchOff) driver->down = true;
}

void CaseTest::Release() {
    driver->down = false;
    // Ends the work directly instead of waiting for a step, so its effects can be checked right
    // after the call.
    if (km->isGameStarted) km->TortureExit();
}

GameObject* CaseTest::At(const std::string& path) const {
    GameObject* o = engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

}  // namespace krimble::test
