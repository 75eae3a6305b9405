// Spinners, the frame-rate setting and the keyboard test switch.

#include "effects/denemescale.h"
#include "effects/frame_rate.h"
#include "effects/rotate.h"
#include "effects/simple_rotator.h"
#include "platform/core/core.h"
#include "platform/input/input_module.h"
#include "platform/tween/scene_tween.h"

#include <gtest/gtest.h>

namespace krimble::test {
namespace {

// Each test gets a fresh engine with one plain object in its scene, adds the component under test
// to an object and advances time in fixed steps.
class DecorationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        engine.RegisterScene("s", [&](Engine& e) { object = e.CreateObject("Deco"); });
        engine.LoadSceneNow("s");
    }
    void Advance(double seconds, double dt = 0.05) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) engine.Tick(dt);
    }
    // Angle between two rotations, degrees.
    static float Apart(const Quaternion& a, const Quaternion& b) {
        // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
        // taking acos out of range. A dot product of 0.9659 gives 2 × 15 = 30 degrees.
        return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
    }

    Engine engine;
    GameObject* object = nullptr;
};

TEST_F(DecorationTest, RotateSpinsOnlyWithBothFlagsSet) {
    struct Case {
        bool isOnce, money;
        float turned;
    };
    // The four combinations of the two flags; only the last turns, by 150 degrees in the one
    // second, from heading 30 to 180.
    for (const Case c : {Case{false, false, 0.f}, Case{true, false, 0.f}, Case{false, true, 0.f}, Case{true, true, 150.f}}) {
        GameObject* o = GameObject::Create("Spinner");
        o->transform()->SetRotation(Euler(20.f, 30.f, 0.f));
        auto* r = o->AddComponent<Rotate>();
        r->IsOnce = c.isOnce;
        r->Money = c.money;
        // On in each case, so the results differ by IsOnce and Money alone.
        r->Gold = true;
        // A frame of zero length, so that starting adds no turn to the second measured next.
        engine.Tick(0.f);  // started
        Advance(1.0);
        EXPECT_NEAR(Apart(o->transform()->rotation(), Euler(20.f, 30.f + c.turned, 0.f)), 0.f, 0.05f)
            << c.isOnce << c.money;
        Destroy(o);
        engine.Tick(0.f);
    }
}

TEST_F(DecorationTest, SimpleRotatorTurnsAboutTheWorldVerticalAtItsDefaultTenDegreesPerSecond) {
    object->transform()->SetRotation(Euler(30.f, 0.f, 0.f));
    auto* s = object->AddComponent<SimpleRotator>();
    EXPECT_EQ(s->speed, 10.f);
    engine.Tick(0.f);
    Advance(2.0);
    // The turn stands on the left, so it applies about the world's vertical after the tilt; on the
    // right it would follow the object's own tilted axis. Ten degrees per second for 2 s gives 20.
    EXPECT_NEAR(Apart(object->transform()->rotation(), Euler(0.f, 20.f, 0.f) * Euler(30.f, 0.f, 0.f)), 0.f, 0.05f);
}

TEST_F(DecorationTest, FrameRateSetsSixtyBeforeTheFirstFrame) {
    // Set to something else first, so that the 60 below can come only from the component.
    Application::SetTargetFrameRate(-1);
    object->AddComponent<FrameRate>();
    engine.Tick(0.02);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(DecorationTest, TestSwitchOpensFromATenthScaleAndCloses) {
    GameObject* go = GameObject::Create("Box");
    // Both tweens drive the scale of the same box and are told apart by id.
    auto add = [&](const char* id, float to) {
        auto* t = go->AddComponent<SceneTween>();
        t->id = id;
        t->property = "scale";
        t->to = {to, to, to, 0};
        t->duration = 0.2f;
        t->ease = Ease::LINEAR;
    };
    add("open", 1.f);
    add("close", 0.5f);
    go->SetActive(false);
    object->AddComponent<denemescale>()->go = go;
    engine.Tick(0.f);

    auto& input = engine.Module<InputModule>();
    input.KeyDown("o");
    engine.Tick(0.05);
    input.KeyUp("o");
    EXPECT_TRUE(go->activeSelf());
    // A quarter of the 0.2 s has passed: from 0.1 towards 1 that is about 0.325, while a box
    // opening from full size would fail.
    EXPECT_LT(go->transform()->localScale().x, 0.5f);
    Advance(0.3);
    EXPECT_NEAR(go->transform()->localScale().x, 1.f, 1e-4f);

    input.KeyDown("c");
    engine.Tick(0.05);
    input.KeyUp("c");
    Advance(0.3);
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace krimble::test
