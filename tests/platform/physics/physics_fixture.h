/*
 * Gives a physics test its own engine, a scene made by a callback, and ways to run that scene
 * frame by frame. A test calls Build first, which loads the scene at once, so pointers stored by
 * the callback can be used as soon as it returns. Step and Simulate then advance the same engine,
 * and world() reaches the physics module inside it. Box and Body are static and need only what
 * they are handed, so they work both inside the callback and later in a test. The free functions
 * compare vectors and rotations within a tolerance.
 */
#pragma once
// A scene built in code and stepped with the engine's fixed frame time.

#include "platform/core/core.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace krimble::test {

class PhysicsScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;  // one fixed step per frame

    void Build(std::function<void(Engine&)> builder) {
        engine.RegisterScene("s", std::move(builder));
        engine.LoadSceneNow("s");
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose a step:
    // 1.0 s gives 50 frames, and 0.005 s gives none.
    void Simulate(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    PhysicsWorld& world() { return engine.Module<PhysicsWorld>(); }

    // The position is set after parenting and is a world position, even with a parent. The size
    // goes to the collider, so the transform's scale is left alone.
    static GameObject* Box(Engine& e, const char* name, const Vector3& at, const Vector3& size = {1, 1, 1},
                           Transform* parent = nullptr) {
        GameObject* o = e.CreateObject(name, parent);
        o->transform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    static Rigidbody* Body(GameObject* o, bool kinematic = false) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        return rb;
    }

    Engine engine;
};

// The tolerance bounds the distance between the two points, not each component on its own.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

/// Angle in degrees between two rotations.
inline float DegreesApart(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The clamp
    // stops rounding from pushing the value above 1, where acos gives NaN.
    const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle, so it is doubled: rotations 90 degrees
    // apart give 0.7071, then 45, then 90.
    return 2.f * std::acos(d) * mathf::kRad2Deg;
}

}  // namespace krimble::test
