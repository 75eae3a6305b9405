// Space conventions, parenting and Euler angles.

#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krimble::test {
namespace {

// Checks rotations, parented poses, object lookups and random draws against values worked out by
// hand or by a second calculation. The hierarchy tests share a parent that is moved, turned and
// scaled, so that a missing or misordered step shows in the result. Most vectors are compared
// through this helper, component by component within a tolerance. The deep-chain test compares
// exactly instead, with two recursive functions as its reference.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Space, EulerTurnsZThenXThenY) {
    // z 90 takes +x to +y; then x 90 takes +y to +z; then y 90 takes +z to +x.
    ExpectNear(Euler(90, 90, 90) * vec3::right, vec3::right);
    ExpectNear(Euler(0, 90, 0) * vec3::forward, vec3::right);  // y turns forward towards right
    // A positive x turn tips forward downwards, hence the minus sign.
    ExpectNear(Euler(90, 0, 0) * vec3::forward, -vec3::up);
    ExpectNear(Euler(0, 0, 90) * vec3::right, vec3::up);
}

TEST(Space, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {350, 0, 5}, {80, 200, 300}, {0, 0, 0}, {45, 270, 180}};
    for (const Vector3& e : cases) {
        const Quaternion q = Euler(e);
        const Vector3 back = EulerAngles(q);
        // Different angle triples can stand for one rotation, so the rotations are compared here
        // and not the numbers.
        EXPECT_LT(Angle(Euler(back), q), 1e-2f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(EulerAngles(Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
    // Angles come back without a negative sign: -10 is read as 350.
    ExpectNear(EulerAngles(Euler(-10, 0, 0)), {350, 0, 0}, 1e-3f);
}

TEST(Space, DeltaAngleIsShortestSigned) {
    // The plain difference is -340; a full turn added gives 20, the shorter way round.
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
    // A factor of 2 counts as 1 and gives the end value 10; unclamped it would give 20.
    EXPECT_FLOAT_EQ(mathf::Lerp(0, 10, 2), 10) << "factors are clamped";
}

class Hierarchy : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("s", [](Engine&) {});
        engine.LoadSceneNow("s");
        parent = GameObject::Create("P")->transform();
        parent->SetLocalPosition({10, 0, 0});
        parent->SetLocalEulerAngles({0, 90, 0});
        // With this parent a local point is doubled, turned 90 about y and shifted by 10 along x.
        // Local (0,0,1) becomes (0,0,2), then (2,0,0), then (12,0,0).
        parent->SetLocalScale({2, 2, 2});
        child = GameObject::Create("C")->transform();
        child->SetLocalPosition({0, 0, 1});
    }
    Engine engine;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(Hierarchy, SetParentKeepsOrDropsTheWorldPose) {
    child->SetParent(parent, true);
    ExpectNear(child->position(), {0, 0, 1});
    // To stay the same size in the world under a parent scaled by 2, the child's own scale has to
    // be halved.
    ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});

    Transform* other = GameObject::Create("C2")->transform();
    other->SetLocalPosition({0, 0, 1});
    other->SetParent(parent, false);
    ExpectNear(other->position(), {12, 0, 0});  // local (0,0,1) turned 90 about y, scaled by 2
    EXPECT_EQ(parent->childCount(), 2);
    // Children are indexed in the order they were attached, so the later one is at 1.
    EXPECT_EQ(parent->GetChild(1), other);
    ExpectNear(parent->InverseTransformPoint(other->position()), {0, 0, 1});
}

TEST_F(Hierarchy, AWorldPoseReadOnceFollowsEveryMoveAboveIt) {
    Transform* grandchild = GameObject::Create("G")->transform();
    grandchild->SetParent(child, false);
    grandchild->SetLocalPosition({1, 0, 0});
    child->SetParent(parent, false);
    // (0,0,1) and then (1,0,0) under the child, turned 90 about y and scaled by 2 from (10,0,0).
    ExpectNear(grandchild->position(), {12, 0, -2});
    // The version is kept to compare against: it must stay while the world pose is unchanged and
    // differ once an ancestor has moved, even though the grandchild itself is never touched.
    const std::uint64_t seen = grandchild->worldVersion();
    EXPECT_EQ(grandchild->worldVersion(), seen) << "nothing moved";
    parent->SetLocalPosition(parent->localPosition());
    EXPECT_EQ(grandchild->worldVersion(), seen) << "the same value again moves nothing";

    parent->SetLocalPosition({0, 5, 0});
    EXPECT_NE(grandchild->worldVersion(), seen);
    // In the parent's space the grandchild is at (1,0,1). Doubled and turned that is (2,0,-2), and
    // the parent's new position adds (0,5,0).
    ExpectNear(grandchild->position(), {2, 5, -2});
    parent->SetLocalScale({1, 1, 1});
    ExpectNear(grandchild->position(), {1, 5, -1});
    ExpectNear(grandchild->lossyScale(), {1, 1, 1});
    child->SetLocalEulerAngles({0, 90, 0});
    // The child's turn swings (1,0,0) to (0,0,-1), which cancels the child's own offset of (0,0,1)
    // and leaves the parent's position.
    ExpectNear(grandchild->position(), {0, 5, 0});
    EXPECT_LT(Angle(grandchild->rotation(), Euler(0, 180, 0)), 1e-3f);

    // Off the parent: only the child's own values count, and the matrix follows too.
    child->SetParent(nullptr, false);
    ExpectNear(grandchild->position(), {0, 0, 0});
    // glm stores matrices by column, so index 3 is the translation.
    ExpectNear(Vector3(grandchild->localToWorldMatrix()[3]), {0, 0, 0});
    child->SetLocalPosition({3, 0, 0});
    ExpectNear(Vector3(grandchild->localToWorldMatrix()[3]), {3, 0, -1});
    ExpectNear(grandchild->TransformPoint({0, 0, 0}), grandchild->position());
}

// A point carried through a chain level by level, each level's own values in turn: what the
// world poses and every placement by parent are built on, to the bit.
Vector3 ThroughChain(const Transform& t, const Vector3& p) {
    // The order is scale, turn, shift at each level, from the innermost outwards. Exact comparison
    // depends on it, since the same steps grouped otherwise round differently.
    const Vector3 local = t.localRotation() * (t.localScale() * p) + t.localPosition();
    return t.parent() ? ThroughChain(*t.parent(), local) : local;
}
Vector3 BackThroughChain(const Transform& t, const Vector3& p) {
    // Going back, the outermost level has to be undone first, so the recursion comes before this
    // level's own step.
    const Vector3 inParent = t.parent() ? BackThroughChain(*t.parent(), p) : p;
    const Vector3 unrotated = glm::inverse(t.localRotation()) * (inParent - t.localPosition());
    // An axis scaled to 0 has lost its coordinate. Giving 0 for it avoids a division that would
    // yield infinity or NaN and spoil each level below.
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.f; };
    return {safeDiv(unrotated.x, t.localScale().x), safeDiv(unrotated.y, t.localScale().y),
            safeDiv(unrotated.z, t.localScale().z)};
}

TEST_F(Hierarchy, PointsGoThroughEveryLevelOfADeepChainToTheBit) {
    // Deeper than the levels listed at once, with turns, odd scales and a flat axis on the way.
    Transform* t = parent;
    std::vector<Transform*> chain{t};
    for (int i = 0; i < 40; ++i) {
        Transform* next = GameObject::Create("L" + std::to_string(i))->transform();
        next->SetParent(t, false);
        next->SetLocalPosition({0.3f * static_cast<float>(i), -1.7f, 0.01f * static_cast<float>(i * i)});
        next->SetLocalEulerAngles({7.f * static_cast<float>(i), 13.f, -3.f * static_cast<float>(i)});
        // The flat y axis at i == 20 belongs to chain[21], because the fixture's parent takes
        // index 0.
        next->SetLocalScale({1.1f, i == 20 ? 0.f : 0.9f, 1.f + 0.01f * static_cast<float>(i)});
        chain.push_back(t = next);
    }
    const Vector3 p{0.25f, -3.5f, 8.f};
    // Depth 0 is the root and 40 the last of the 41 transforms. Depths from 31 up have the flat
    // axis on their way; 0 and 5 do not.
    for (std::size_t depth : {std::size_t{0}, std::size_t{5}, std::size_t{31}, std::size_t{32}, std::size_t{33}, std::size_t{40}}) {
        const Transform& level = *chain[depth];
        const Vector3 there = level.TransformPoint(p), back = level.InverseTransformPoint(p);
        const Vector3 wantThere = ThroughChain(level, p), wantBack = BackThroughChain(level, p);
        for (int k = 0; k < 3; ++k) {
            // No tolerance is used, so a faster route through the chain must do the same float
            // operations in the same order.
            EXPECT_EQ(there[k], wantThere[k]) << "depth " << depth;
            EXPECT_EQ(back[k], wantBack[k]) << "depth " << depth;
        }
    }
    // A world position is the local position carried through the levels above, without the
    // transform's own turn and scale.
    EXPECT_EQ(chain.back()->position(), ThroughChain(*chain.back()->parent(), chain.back()->localPosition()));
}

TEST_F(Hierarchy, ParentingIntoOwnSubtreeIsRefused) {
    child->SetParent(parent);
    Log::ClearCapture();
    // Accepting this would make each of the two the other's ancestor, and a walk up the parents
    // would never end. The call leaves the parent a root and logs one line.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(Hierarchy, FindByNameTagAndPath) {
    child->SetParent(parent);
    child->gameObject->tag = "Controller";
    EXPECT_EQ(GameObject::Find("C"), child->gameObject);
    EXPECT_EQ(GameObject::Find("/P/C"), child->gameObject);
    EXPECT_EQ(GameObject::FindWithTag("Controller"), child->gameObject);
    // The child is not switched off itself; an inactive parent is enough to hide it from Find,
    // while the engine's FindByPath still reaches it.
    parent->gameObject->SetActive(false);
    EXPECT_EQ(GameObject::Find("C"), nullptr) << "lookups find active objects only";
    EXPECT_EQ(engine.FindByPath("/P/C"), child->gameObject);
}

TEST(RandomDraws, RangesAndSeeding) {
    Random::InitState(42);
    std::vector<int> first;
    bool sawMin = false, sawMax = false;
    // With ten possible values, 2000 draws all but surely include both ends, and the fixed seed
    // makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(10, 20);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 20) << "max is excluded";
        sawMin |= v == 10;
        sawMax |= v == 19;
        if (i < 5) first.push_back(v);
        const float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    for (int expected : first) {
        EXPECT_EQ(Random::Range(10, 20), expected) << "the same seed gives the same draws";
        // The first loop drew a float after each integer. Repeating that draw, with its result
        // unused, keeps the generator in step.
        Random::Range(1.f, 2.f);
    }
}

}  // namespace
}  // namespace krimble::test
