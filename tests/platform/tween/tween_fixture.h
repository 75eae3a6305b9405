#pragma once
// A one-object scene ticked at fixed frame times, for tween and animation timing tables.

#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_module.h"

#include <gtest/gtest.h>

namespace krimble::test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        engine.RegisterScene("s", [&](Engine& e) { object = e.CreateObject("Target"); });
        engine.LoadSceneNow("s");
    }

    /// Ticks frames of `dt` until `seconds` more have passed.
    void Advance(double seconds, double dt = 0.1) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    TweenModule& tweens() { return engine.Module<TweenModule>(); }
    Transform* transform() { return object->transform(); }

    Engine engine;
    GameObject* object = nullptr;
    float value = 0.f;
};

inline void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace krimble::test
