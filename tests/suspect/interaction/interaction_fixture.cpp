/*
 * Runs the real engine for the tests, one fixed tick at a time, and turns zones into pointer
 * input. `SetUp` clears process-wide state before `Load` registers and opens the scene, takes the
 * three managers from their static instances and runs one frame. Presses go from a zone's world
 * centre through the main camera to a screen point and into the input module, so `Load` must come
 * first and a `Step` must follow for a press to take effect.
 */
#include "interaction_fixture.h"

#include "platform/input/input_module.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_file.h"
#include "platform/store/key_value_store.h"

#include <filesystem>

namespace krimble::test {

void InteractionTest::SetUp() {
    Log::SetEcho(false);
    Log::ClearCapture();
    Process::Relaunch();
    KeyValueStore::SetDefault(KeyValueStore());
    Random::InitState(1);
}

// Resets again afterwards, so that static state such as the manager instances does not reach the
// next test.
void InteractionTest::TearDown() { Process::Relaunch(); }

void InteractionTest::Load() {
    const std::string path = (std::filesystem::path(__FILE__).parent_path() / "interaction_scene.json").string();
    // The small case leaves most of the case controller's and front desk's scene unset; only
    // this area's own promises must hold.
    for (const std::string& p : RegisterSceneFile(engine, "interaction", path))
        if (p.find("KrimbleManager.") == std::string::npos && p.find("GameManager.") == std::string::npos)
            ADD_FAILURE() << p;
    ASSERT_TRUE(engine.LoadSceneNow("interaction"));
    km = KrimbleManager::instance;
    touch = TouchManager::instance;
    body = RagdollManager::instance;
    ASSERT_NE(km, nullptr);
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(body, nullptr);
    Step();
}

void InteractionTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) engine.Tick(kStep);
}

GameObject* InteractionTest::At(const std::string& path) const {
    GameObject* o = engine.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

Vector2 InteractionTest::PointOf(Zone zone) const {
    for (GameObject* o : const_cast<Engine&>(engine).SceneOrder()) {
        const Controller* c = o->GetComponent<Controller>();
        // Inactive zones are passed over, so the point belongs to one that a press can reach.
        if (!c || c->controlMod != zone || !o->activeInHierarchy()) continue;
        // A collider's centre is in its object's local space and has to be brought into the world
        // before the camera can project it.
        const Vector3 centre = o->transform()->TransformPoint(o->GetComponent<Collider>()->center);
        const Vector3 p = Camera::main()->WorldToScreenPoint(centre);
        return {p.x, p.y};
    }
    ADD_FAILURE() << "no active zone " << static_cast<int>(zone);
    return {0, 0};
}

Vector3 InteractionTest::HitOn(Zone zone) const {
    RaycastHit hit;
    EXPECT_TRUE(Physics::RaycastFromCamera(Camera::main(), PointOf(zone), 500, touch->controlLayer, hit));
    return hit.point;
}

void InteractionTest::PressZone(Zone zone) { PressAt(PointOf(zone)); }

void InteractionTest::PressAt(const Vector2& screen) { engine.Module<InputModule>().PointerDown(screen.x, screen.y); }

void InteractionTest::Release() { engine.Module<InputModule>().PointerUp(); }

}  // namespace krimble::test
