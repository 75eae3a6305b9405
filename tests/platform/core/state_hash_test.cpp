// The scene fingerprint, whole and with a subtree's transforms left out.

#include "platform/core/state_hash.h"
#include "recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace krimble::test {
namespace {

class Hash : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("s", [](Engine&) {});
        engine.LoadSceneNow("s");
        rig = GameObject::Create("Rig");
        arm = GameObject::Create("Arm");
        arm->transform()->SetParent(rig->transform(), false);
        rigging = GameObject::Create("Rigging");
        label = rig->AddComponent<Recorder>();
    }
    Engine engine;
    GameObject* rig = nullptr;
    GameObject* arm = nullptr;
    GameObject* rigging = nullptr;
    Recorder* label = nullptr;
};

// Only the transforms at and under the path are left out: a sibling whose name starts the same
// is not under it, and the subtree's components, activity and names still count.
TEST_F(Hash, LeavesOutOnlyTheTransformsUnderThePath) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool seenWithoutRig;
    };
    const std::vector<Change> changes = {
        {"the arm moves", [&] { arm->transform()->SetLocalPosition(arm->transform()->localPosition() + Vector3(1e-6f, 0, 0)); }, false},
        {"the rig turns", [&] { rig->transform()->SetLocalEulerAngles({0, 1, 0}); }, false},
        {"a sibling named alike moves", [&] { rigging->transform()->SetLocalPosition({rigging->transform()->localPosition().x, 2, rigging->transform()->localPosition().z}); }, true},
        {"a field under the rig changes", [&] { label->label = "x"; }, true},
        {"the arm is switched off", [&] { arm->SetActive(false); }, true},
    };
    for (const Change& c : changes) {
        const auto whole = StateHash(engine), withoutRig = StateHash(engine, "/Rig");
        EXPECT_NE(whole, withoutRig);
        c.apply();
        EXPECT_NE(StateHash(engine), whole) << c.what;
        EXPECT_EQ(StateHash(engine, "/Rig") != withoutRig, c.seenWithoutRig) << c.what;
    }
    EXPECT_EQ(StateHashText(engine, "/Rig").size(), 16u);
    EXPECT_EQ(StateHash(engine, ""), StateHash(engine)) << "an empty path leaves nothing out";
}

}  // namespace
}  // namespace krimble::test
