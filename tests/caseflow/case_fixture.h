#pragma once
// A small interrogation scene (case_scene.json) around one KrimbleManager, stepped one physics
// step per frame. A WorkDriver after the manager in scene order plays the finger: while down it
// reports a body zone in every physics step, as the touch step does, and a confession lifts it.
// Two CaseProbes, one before and one after the manager, subscribe to the case's callbacks
// before their first frame and journal what they see.

#include "caseflow/krimble_manager.h"
#include "platform/core/core.h"
#include "progress/game_const.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krimble::test {

std::vector<std::string>& CaseJournal();

class WorkDriver : public Component {
    KRIMBLE_COMPONENT(WorkDriver)
public:
    bool down = false;
    Controller::CONTROL_MOD zone = Controller::CONTROL_MOD::KAFA_SAG_UST;
    void FixedUpdate() override;
};

class CaseProbe : public Component {
    KRIMBLE_COMPONENT(CaseProbe)
public:
    std::string label;
    void Describe(Reflect& r) override;
    void Start() override;
};

class EnableCounter : public Component {
    KRIMBLE_COMPONENT(EnableCounter)
public:
    static inline int enables = 0;
    void OnEnable() override { ++enables; }
};

class CaseTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    /// A fresh process: class-wide fields reset, an empty in-memory store, seed 1.
    void SetUp() override;
    void TearDown() override;

    /// Builds the scene (with the store as the test set it) and runs its first frame.
    void Load();
    /// Load() for a returning player, then StartGame and the 0.5 s to the live interrogation.
    void StartInterrogation();

    void Step(int steps = 1);
    void Advance(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }
    /// Finger down on a body zone from the next physics step on (ignored during a confession).
    void Press();
    /// Finger up, as the touch surface reports it: the work ends once the case has started.
    void Release();
    bool down() const { return driver->down; }
    /// Steps until `done` holds (at most `limit` seconds); the seconds that took.
    template <class F>
    double StepUntil(F&& done, double limit = 30) {
        int n = 0;
        while (!done() && n * kStep < limit) {
            Step();
            ++n;
        }
        return n * kStep;
    }

    GameObject* At(const std::string& path) const;
    bool Active(const std::string& path) const { return At(path)->activeInHierarchy(); }

public:
    static std::string ScenePath();

protected:
    Engine engine;
    KrimbleManager* km = nullptr;
    WorkDriver* driver = nullptr;
};

inline void ExpectPose(const Transform* t, const Transform* pose) {
    const Vector3 p = t->position(), q = pose->position();
    EXPECT_NEAR(p.x, q.x, 1e-3f);
    EXPECT_NEAR(p.y, q.y, 1e-3f);
    EXPECT_NEAR(p.z, q.z, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(t->rotation(), pose->rotation())), 1.f, 1e-4f);
}

}  // namespace krimble::test
