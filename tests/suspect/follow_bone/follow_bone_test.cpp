// A model piece riding on a rig body: it is placed again whenever the bone, the piece's own
// parents or the piece itself were moved, and left alone while nothing moved.

#include "platform/core/core.h"
#include "platform/scene/scene_file.h"

#include <gtest/gtest.h>

namespace krimble::test {
namespace {

// The piece hangs under Group, not under the bone, and Group is shifted by -4, so local and world
// placement differ. The rig's turn and the bone's tilt make an offset applied in world axes miss
// the expected spot.
constexpr const char* kScene = R"({"objects": [
  {"name": "Rig", "position": [1, 2, 3], "rotation": [0, 30, 0], "children": [
    {"name": "Bone", "position": [0, 1, 0], "rotation": [10, 0, 0]}]},
  {"name": "Group", "position": [-4, 0, 0], "children": [
    {"name": "Piece", "components": [{"component": "FollowBone", "bone": "/Rig/Bone",
      "offsetPosition": [0, 0.5, 0.2], "offsetRotation": [0, 0, 90]}]}]}
]})";

class FollowBoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Process::Relaunch();
        std::vector<std::string> problems;
        file = SceneFile::FromText("follow.json", kScene, problems);
        ASSERT_TRUE(file);
        engine.RegisterScene("follow", [this](Engine& e) { file->Build(e, nullptr); });
        ASSERT_TRUE(engine.LoadSceneNow("follow"));
        // FollowBone gets one frame to place the piece before a test looks at it.
        engine.Tick(0.02);
    }
    void TearDown() override { Process::Relaunch(); }

public:
    // Public because the move functions in the test reach it through a plain FollowBoneTest&. Code
    // in a class derived from the fixture may use a protected member only through its own type.
    Transform* At(const char* path) { return engine.FindByPath(path)->transform(); }

protected:
    // Where the piece belongs, worked out from scratch.
    void ExpectOnBone(const char* what) {
        Transform* bone = At("/Rig/Bone");
        Transform* piece = At("/Group/Piece");
        EXPECT_LT(glm::distance(piece->position(), bone->TransformPoint({0, 0.5f, 0.2f})), 1e-5f) << what;
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so this limit allows about 0.16
        // degrees. The offset stands on the right of the product because it turns within the
        // bone's own frame.
        EXPECT_GT(std::abs(glm::dot(piece->rotation(), bone->rotation() * Euler({0, 0, 90}))), 1 - 1e-6f) << what;
    }

    Engine engine;
    std::shared_ptr<const SceneFile> file;
};

TEST_F(FollowBoneTest, FollowsWhateverMovedSinceTheLastFrame) {
    ExpectOnBone("after the first frame");
    // Lambdas without captures convert to plain function pointers, which is why each gets the
    // fixture as an argument. The moves add up: each starts from the pose the previous ones left,
    // so the order of the rows matters for the positions reached.
    const struct {
        const char* what;
        void (*move)(FollowBoneTest&);
    } moves[] = {
        {"the bone moved", [](FollowBoneTest& t) { t.At("/Rig/Bone")->SetLocalPosition({0, 2, 1}); }},
        {"the rig above the bone turned", [](FollowBoneTest& t) { t.At("/Rig")->SetLocalRotation(Euler({0, 75, 0})); }},
        {"the piece's parent moved", [](FollowBoneTest& t) { t.At("/Group")->SetLocalPosition({5, 5, 5}); }},
        {"the piece itself was moved", [](FollowBoneTest& t) { t.At("/Group/Piece")->SetPosition({9, 9, 9}); }},
        {"the piece was turned", [](FollowBoneTest& t) { t.At("/Group/Piece")->SetLocalRotation(Euler({45, 0, 0})); }},
    };
    for (const auto& m : moves) {
        m.move(*this);
        // One tick has to be enough; a piece lagging a frame behind its bone fails the check that
        // follows.
        engine.Tick(0.02);
        ExpectOnBone(m.what);
        // Another frame with nothing moved keeps it there.
        engine.Tick(0.02);
        ExpectOnBone(m.what);
    }
}

}  // namespace
}  // namespace krimble::test
