#pragma once
// The suspect area of the office scene (its real fragment) around a small case: a case
// controller, a front desk, the ad service and a main camera in the interrogation pose. One
// physics step per frame; the pointer is fed to the engine's input, so presses reach the touch
// surface through the UI as a finger's would.

#include "caseflow/krimble_manager.h"
#include "platform/core/core.h"
#include "platform/physics/configurable_joint.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "progress/game_const.h"
#include "suspect/controller.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace krimble::test {

class InteractionTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;
    using Zone = Controller::CONTROL_MOD;

    /// A fresh process: class-wide fields reset, an empty in-memory store, seed 1.
    void SetUp() override;
    void TearDown() override;

    /// Builds the scene with the store as the test left it and runs its first frame. With the
    /// store's defaults this is a first case: the interrogation is live at once.
    void Load();

    void Step(int steps = 1);
    void Advance(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }

    /// The screen point of a zone's centre, seen by the main camera.
    Vector2 PointOf(Zone zone) const;
    /// Where the touch ray through PointOf(zone) meets the zone (its front face).
    Vector3 HitOn(Zone zone) const;
    /// Presses the pointer there (taken in the next frame's input phase).
    void PressZone(Zone zone);
    void PressAt(const Vector2& screen);
    void Release();

    GameObject* At(const std::string& path) const;
    bool Active(const std::string& path) const { return At(path)->activeSelf(); }

    Engine engine;
    KrimbleManager* km = nullptr;
    TouchManager* touch = nullptr;
    RagdollManager* body = nullptr;
};

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

/// Angle in degrees between two rotations.
/// The head's aim the body step last set.
inline Vector3 HeadAim(const RagdollManager* b) { return {b->headXrot, b->headYrot, b->headZrot}; }

/// The face picture the suspect shows.
inline Texture* Face(RagdollManager* b) {
    return b->myMesh->materials()[static_cast<std::size_t>(b->myMaterialIndex)]->mainTexture;
}

inline float DegreesApart(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2.f * std::acos(d) * mathf::kRad2Deg;
}

}  // namespace krimble::test
