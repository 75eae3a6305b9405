// Bodies: one Bullet step per fixed step, falling, kinematic switching both ways, transform sync.

#include "physics_fixture.h"
#include "support/test_component.h"

namespace krimble::test {
namespace {

// Counts the fixed updates the engine hands out, so a test can hold that number against the
// physics world's own step count.
class StepCounter : public Component {
    KRIMBLE_COMPONENT(StepCounter)
public:
    int fixedUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }
};
KRIMBLE_TEST_COMPONENT(StepCounter);

using Bodies = PhysicsScene;

// Bullet integrates velocity then position: after n steps a body dropped from rest has fallen
// g dt² n(n+1)/2.
float FallAfter(int steps) {
    // Must equal the engine's fixed time step, or each expected height worked out from here is
    // off.
    const float dt = 0.02f;
    // The sum over steps is not the smooth g t²/2: nine steps give 9.81 * 0.0004 * 45 = 0.1766,
    // while the smooth formula at 0.18 s gives 0.1589. The tests' tolerances are far tighter than
    // that gap, so the discrete form is needed.
    return 9.81f * dt * dt * static_cast<float>(steps * (steps + 1)) / 2.f;
}

TEST_F(Bodies, EachFixedStepIsOneBulletStep) {
    Rigidbody* ball = nullptr;
    StepCounter* counter = nullptr;
    Build([&](Engine& e) {
        GameObject* o = e.CreateObject("Ball");
        o->transform()->SetPosition({0, 10, 0});
        o->AddComponent<SphereCollider>();
        ball = Body(o);
        ball->angularDrag = 0;
        counter = e.CreateObject("Counter")->AddComponent<StepCounter>();
    });
    // The frame times add up to 0.193 s, which holds nine whole steps of 0.02 and leaves 0.013
    // over. Uneven frames show that the remainder carries from one tick to the next: the 0.013
    // frame alone is too short for a step, and the final 0.0 adds nothing.
    for (double dt : {0.02, 0.05, 0.01, 0.013, 0.1, 0.0})
        engine.Tick(dt);
    EXPECT_EQ(world().steps(), counter->fixedUpdates);
    EXPECT_EQ(counter->fixedUpdates, 9);
    EXPECT_NEAR(ball->transform()->position().y, 10.f - FallAfter(9), 1e-4f);
    EXPECT_NEAR(ball->velocity().y, -9.81f * 0.02f * 9, 1e-4f);

    // At normal speed this 0.1 s frame would bring five more steps, so a count still at nine shows
    // that scaled time feeds the stepping.
    Time::SetTimeScale(0);
    engine.Tick(0.1);
    EXPECT_EQ(world().steps(), 9) << "no step at time scale 0";
}

TEST_F(Bodies, KinematicSwitchWorksBothWays) {
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) { rb = Body(Box(e, "Crate", {0, 5, 0}), true); });
    Simulate(0.5);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 5.f) << "kinematic bodies ignore gravity";

    // Here the plain field is written, and the body has to pick it up by the next step. Ten steps
    // from rest drop it 0.2158; speed gathered during the kinematic spell would make it fall
    // further.
    rb->isKinematic = false;
    Step(10);
    EXPECT_NEAR(rb->transform()->position().y, 5.f - FallAfter(10), 1e-4f) << "made dynamic, it falls from rest";

    // The velocity is read with no step in between, so this call itself has to clear the speed of
    // the fall.
    rb->SetKinematic(true);
    EXPECT_EQ(rb->velocity(), Vector3(0));
    const float held = rb->transform()->position().y;
    Step(10);
    EXPECT_FLOAT_EQ(rb->transform()->position().y, held);

    // A second release must again start from rest, so the drop is measured from the held height
    // and not from the first one.
    rb->isKinematic = false;
    Step(5);
    EXPECT_NEAR(rb->transform()->position().y, held - FallAfter(5), 1e-4f);
}

TEST_F(Bodies, KinematicRopePiecesMadeDynamicSwingDownOnTheirJoints) {
    // A horizontal rope of three pieces, each joined to the one before; the first stays fixed.
    std::vector<Rigidbody*> pieces;
    Build([&](Engine& e) {
        for (int i = 0; i < 3; ++i) {
            GameObject* o = Box(e, "Piece", {0.5f * static_cast<float>(i), 3, 0}, {0.4f, 0.1f, 0.1f});
            pieces.push_back(Body(o, true));
            if (i > 0) {
                auto* j = o->AddComponent<ConfigurableJoint>();
                j->connectedBody = pieces[static_cast<std::size_t>(i - 1)];
                // Centres are 0.5 apart, so -0.25 puts the joint midway between two pieces. The
                // boxes are 0.4 long, which leaves a gap of 0.1 with the joint in its middle.
                j->anchor = {-0.25f, 0, 0};
            }
        }
    });
    Simulate(0.2);
    // Starts at 1 because piece 0 has to stay kinematic: it is what the rope hangs from.
    for (std::size_t i = 1; i < pieces.size(); ++i) pieces[i]->isKinematic = false;
    // Keeps the lowest height each piece reaches over all frames, since a swinging piece may be on
    // its way up again at the last one.
    float lowest[3] = {3, 3, 3};
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        for (std::size_t i = 0; i < 3; ++i) lowest[i] = std::min(lowest[i], pieces[i]->transform()->position().y);
    }
    EXPECT_FLOAT_EQ(lowest[0], 3.f);
    EXPECT_LT(lowest[1], 2.8f);
    EXPECT_LT(lowest[2], 2.5f);
    // Joined ends stay together.
    const Vector3 end1 = pieces[1]->transform()->TransformPoint({0.25f, 0, 0});
    // The same joint seen from both sides: -0.25 is the anchor on piece 2, and +0.25 is the
    // matching point on piece 1.
    const Vector3 start2 = pieces[2]->transform()->TransformPoint({-0.25f, 0, 0});
    EXPECT_TRUE(Near(end1, start2, 0.01f));
}

TEST_F(Bodies, DynamicBodyWritesWorldPoseUnderAMovedParent) {
    GameObject* holder = nullptr;
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) {
        holder = e.CreateObject("Holder");
        holder->transform()->SetPosition({5, 0, 0});
        holder->transform()->SetRotation(Euler(0, 90, 0));
        holder->transform()->SetLocalScale({2, 2, 2});
        // The position is in world space although the parent is moved, turned and scaled. The
        // body's world pose has to be converted on its way into the local transform: a world
        // height of 10 stored as a local one would come out as 20 under the scale of 2.
        rb = Body(Box(e, "Ball", {5, 10, 1}, {0.5f, 0.5f, 0.5f}, holder->transform()));
    });
    Step(10);
    const Vector3 p = rb->transform()->position();
    EXPECT_TRUE(Near({p.x, 0, p.z}, {5, 0, 1}));
    EXPECT_NEAR(p.y, 10.f - FallAfter(10), 1e-3f);
    EXPECT_TRUE(Near(rb->position(), p));
}

TEST_F(Bodies, TeleportByTransformAndMovePosition) {
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) { rb = Body(Box(e, "Crate", {0, 0, 0})); });
    // Without gravity the positions can be compared directly, with no fall to subtract.
    rb->useGravity = false;
    Step();
    rb->transform()->SetPosition({3, 0, 0});
    Step();
    EXPECT_TRUE(Near(rb->position(), {3, 0, 0}));
    rb->MovePosition({0, 0, 7});
    Step();
    EXPECT_TRUE(Near(rb->transform()->position(), {0, 0, 7}));
    // The jump from (3, 0, 0) to (0, 0, 7) covers about 7.6 units in one step. Turned into a
    // velocity that would be some 380 units per second, so this checks that the move leaves no
    // speed behind on a dynamic body.
    EXPECT_TRUE(Near(rb->velocity(), {0, 0, 0}));
}

TEST_F(Bodies, ATransformMovedByAFewMillimetresMovesItsBody) {
    // Only rounding is taken for "not moved": a small move by game code is a move.
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) { rb = Body(Box(e, "Crate", {1, 0, 0})); });
    rb->useGravity = false;
    Step();
    // A move of 2 mm, checked to 0.01 mm. Widening the threshold for "not moved" past this size
    // breaks the test.
    rb->transform()->SetPosition({1.002f, 0, 0});
    Step();
    EXPECT_NEAR(rb->position().x, 1.002f, 1e-5f);
    rb->transform()->SetPosition({1.002f, 0.003f, 0});
    Step();
    // Reads the transform, not the body: had the small move been ignored, the sync after the step
    // would have written the old height of 0 back over it.
    EXPECT_NEAR(rb->transform()->position().y, 0.003f, 1e-5f) << "the body keeps the transform's pose";
}

TEST_F(Bodies, MovingKinematicBodyPushesADynamicOne) {
    Rigidbody* pusher = nullptr;
    Rigidbody* crate = nullptr;
    Build([&](Engine& e) {
        Box(e, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = Body(Box(e, "Crate", {0, 0.5f, 0}));
        pusher = Body(Box(e, "Pusher", {-2, 0.5f, 0}), true);
    });
    // Lets the crate settle on the floor first, so that the later change in x comes from the push
    // alone.
    Simulate(0.5);
    const float before = crate->transform()->position().x;
    for (int i = 1; i <= 50; ++i) {
        // Each step advances 0.04, from -2 to 0 over 50 steps. The boxes are one unit wide, so the
        // faces meet once the pusher has gone 1 unit, and the remaining unit shoves the crate
        // along; the check asks for 0.8 of it.
        pusher->MovePosition({-2.f + 0.04f * static_cast<float>(i), 0.5f, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, before + 0.8f);
}

TEST_F(Bodies, ChildColliderJoinsTheBodyAndSetsItsCentreOfMass) {
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) {
        GameObject* o = e.CreateObject("Dumbbell");
        rb = Body(o);
        Box(e, "Left", {-1, 0, 0}, {1, 1, 1}, o->transform());
        Box(e, "Right", {3, 0, 0}, {1, 1, 1}, o->transform());
    });
    // Two boxes of equal size at x = -1 and x = 3 balance at (-1 + 3) / 2 = 1, away from the
    // object's origin at 0.
    EXPECT_TRUE(Near(rb->worldCenterOfMass(), {1, 0, 0}));
    // Both child colliders belong to the parent's one body, so neither counts as an object of its
    // own.
    EXPECT_EQ(world().objectCount(), 1);
    Step(20);
    // Falling about its centre of mass, it does not turn.
    EXPECT_LT(DegreesApart(rb->transform()->rotation(), kIdentity), 0.01f);
}

TEST_F(Bodies, ForcesAndConstraints) {
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) { rb = Body(Box(e, "Crate", {0, 0, 0})); });
    rb->mass = 2;
    rb->useGravity = false;
    // An impulse is divided by the mass, 4 / 2 = 2, so the mass set just above must already count
    // although no step has run.
    rb->AddForce({4, 0, 0}, ForceMode::IMPULSE);
    EXPECT_TRUE(Near(rb->velocity(), {2, 0, 0}));
    // A velocity change ignores the mass: 1 adds exactly 1, where an impulse would have added 0.5.
    rb->AddForce({0, 1, 0}, ForceMode::VELOCITY_CHANGE);
    EXPECT_TRUE(Near(rb->velocity(), {2, 1, 0}));
    rb->constraints = RigidbodyConstraints::FREEZE_POSITION_Y;
    // The upward speed of 1 is given on purpose after the freeze: y must stay at 0 while x still
    // travels 2 * 0.02 * 10 = 0.4.
    rb->SetVelocity({2, 1, 0});
    Step(10);
    EXPECT_NEAR(rb->transform()->position().y, 0.f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, 0.4f, 1e-4f);
}

TEST_F(Bodies, DragSlowsByTheStatedFactorPerStep) {
    Rigidbody* rb = nullptr;
    Build([&](Engine& e) { rb = Body(Box(e, "Crate", {0, 0, 0})); });
    rb->useGravity = false;
    rb->drag = 5;
    rb->SetVelocity({1, 0, 0});
    Step(3);
    // Each step divides the speed by 1 + drag * dt = 1.1, so three steps leave 1 / 1.331, about
    // 0.751.
    EXPECT_NEAR(rb->velocity().x, std::pow(1.f / (1.f + 5.f * 0.02f), 3.f), 1e-4f);
}

}  // namespace
}  // namespace krimble::test

namespace krimble::test {
namespace {

// Two engines built and stepped alike end bit for bit alike: runs replay from their inputs.
TEST(PhysicsDeterminism, TwoWorldsSideBySideStayIdentical) {
    auto build = [](Engine& e, std::vector<Rigidbody*>& out) {
        e.RegisterScene("s", [&](Engine& en) {
            GameObject* floor = en.CreateObject("Floor");
            floor->transform()->SetPosition({0, -0.5f, 0});
            floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
            for (int i = 0; i < 8; ++i) {
                GameObject* o = en.CreateObject("Crate");
                // Neighbouring crates are offset sideways and tilted, so the pile topples and
                // makes many contacts, where a small difference in solving order would soon show
                // up in the poses.
                o->transform()->SetPosition({0.3f * static_cast<float>(i % 3), 0.6f + 0.55f * static_cast<float>(i), 0});
                o->transform()->SetRotation(Euler(0, 10.f * static_cast<float>(i), 5));
                o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
                out.push_back(o->AddComponent<Rigidbody>());
            }
        });
        e.LoadSceneNow("s");
    };
    Engine a, b;
    std::vector<Rigidbody*> ra, rb;
    build(a, ra);
    build(b, rb);
    for (int i = 0; i < 150; ++i) {
        // The two engines take turns frame by frame, so state leaking from one into the other
        // would also break the match.
        a.Tick(0.02);
        b.Tick(0.02);
    }
    for (std::size_t i = 0; i < ra.size(); ++i) {
        // Exact equality is intended; a tolerance would hide the first drift between the runs.
        EXPECT_EQ(ra[i]->transform()->position(), rb[i]->transform()->position()) << i;
        EXPECT_EQ(ra[i]->transform()->rotation(), rb[i]->transform()->rotation()) << i;
    }
    // Eight crates stacked upright would have the top centre at 3.75, so below 3 the pile has
    // really collapsed and the comparison covered more than resting boxes.
    EXPECT_LT(ra.back()->transform()->position().y, 3.f) << "the stack fell and settled";
}

// A load empties the world at once when nothing in it outlives the scene; the next scene must
// then run bit for bit as it does after a world emptied object by object (the objects destroyed
// first, in the frame before the load's teardown).
TEST(PhysicsDeterminism, AWorldEmptiedAtOnceByALoadRunsOnAsOneEmptiedObjectByObject) {
    auto build = [](Engine& e, std::vector<Rigidbody*>& out) {
        e.RegisterScene("s", [&](Engine& en) {
            // The scene is built twice in each engine. Without clearing, the list would still hold
            // crates destroyed by the load, and the comparisons would follow dead pointers.
            out.clear();
            GameObject* floor = en.CreateObject("Floor");
            floor->transform()->SetPosition({0, -0.5f, 0});
            floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
            en.CreateObject("Gate")->AddComponent<BoxCollider>()->isTrigger = true;
            GameObject* post = en.CreateObject("Post");
            post->transform()->SetPosition({1.5f, 1, 0});
            post->AddComponent<BoxCollider>()->size = {0.2f, 2, 0.2f};
            Rigidbody* postBody = post->AddComponent<Rigidbody>();
            postBody->isKinematic = true;
            for (int i = 0; i < 16; ++i) {
                GameObject* o = en.CreateObject("Crate");
                o->transform()->SetPosition({0.3f * static_cast<float>(i % 3), 0.6f + 0.55f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
                o->transform()->SetRotation(Euler(0, 10.f * static_cast<float>(i), 5));
                o->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
                out.push_back(o->AddComponent<Rigidbody>());
            }
            // Puts a constraint between two bodies into the world, so emptying it has to deal with
            // joints as well as colliders.
            auto* hinge = post->AddComponent<ConfigurableJoint>();
            hinge->connectedBody = out.back();
        });
        e.LoadSceneNow("s");
    };
    Engine a, b;
    std::vector<Rigidbody*> ra, rb;
    build(a, ra);
    build(b, rb);
    auto both = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            a.Tick(0.02);
            b.Tick(0.02);
        }
    };
    both(25);
    // LoadScene takes no engine, so the one meant has to be made current before the call.
    a.MakeCurrent();
    SceneManager::LoadScene("s");
    b.MakeCurrent();
    // Walks a copy of the roots, so the loop holds even if destroying an object changes the
    // engine's own list.
    for (GameObject* r : std::vector<GameObject*>(b.roots())) b.Destroy(r);
    SceneManager::LoadScene("s");
    both(2);  // the load at the end of the first, the new scene's first step in the second
    // Floor, gate, post and 16 crates make 19. A higher count would mean something of the first
    // scene stayed behind.
    EXPECT_EQ(a.Module<PhysicsWorld>().objectCount(), 19);
    EXPECT_EQ(b.Module<PhysicsWorld>().objectCount(), 19);
    both(200);
    for (std::size_t i = 0; i < ra.size(); ++i) {
        EXPECT_EQ(ra[i]->transform()->position(), rb[i]->transform()->position()) << i;
        EXPECT_EQ(ra[i]->transform()->rotation(), rb[i]->transform()->rotation()) << i;
    }
    EXPECT_LT(ra.front()->transform()->position().y, 1.f) << "the crates fell again";
}

// An object kept across loads keeps its collider in the world while the scene's go.
TEST_F(Bodies, ACollidersObjectKeptAcrossALoadStaysInTheWorld) {
    Build([&](Engine& e) { Body(Box(e, "Crate", {0, 2, 0})); });
    GameObject* beacon = Box(engine, "Beacon", {3, 0, 0});
    DontDestroyOnLoad(beacon);
    Step();
    engine.LoadSceneNow("s");
    Step();
    // The reloaded crate and the kept beacon. One would mean the beacon was lost, three that the
    // old crate stayed.
    EXPECT_EQ(world().objectCount(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{3, 5, 0}, {0, -1, 0}}, hit, 10.f));
    EXPECT_EQ(hit.gameObject, beacon);
}

// A floor of hundreds of tiles arriving in one frame enters the broadphase in one piece: a body
// that was already there, at rest and overlapping a tile, is pushed out; a body made later lands
// on the floor; rays hit the tiles; tiles leave again one by one.
TEST_F(Bodies, ManyStaticCollidersArrivingTogetherMeetBodiesAlreadyThereAndLater) {
    Rigidbody* lodger = nullptr;
    Build([&](Engine& e) {
        // The box reaches down to 0.1 - 0.25 = -0.15, so it will sit 0.15 deep in tiles whose tops
        // are at 0. With gravity off, only contact with them can lift it, up to 0.25 when fully
        // clear.
        lodger = Body(Box(e, "Lodger", {0.25f, 0.1f, 0.25f}, {0.5f, 0.5f, 0.5f}));
        lodger->useGravity = false;
    });
    Step(3);
    ASSERT_NEAR(lodger->transform()->position().y, 0.1f, 1e-5f) << "nothing moves it yet";
    constexpr int kSide = 20;  // more tiles than a sync makes one by one
    std::vector<GameObject*> tiles;
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
            tiles.push_back(Box(engine, "Tile", {static_cast<float>(x - kSide / 2) + 0.5f, -0.5f,
                                                 static_cast<float>(z - kSide / 2) + 0.5f}));
    Step();
    EXPECT_EQ(world().objectCount(), 1 + kSide * kSide);
    Rigidbody* ball = Body(Box(engine, "Ball", {-5.5f, 2.f, 3.5f}, {0.5f, 0.5f, 0.5f}));
    Simulate(1.5);
    EXPECT_GT(lodger->transform()->position().y, 0.2f) << "pushed out of the tile it overlapped";
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f) << "landed on the tiles";
    // A stride of 37 samples 11 of the 400 tiles, each in a different z row. It misses tile 93
    // under the ball and tile 210 under the lodger's start, which could block the ray.
    for (std::size_t i = 0; i < tiles.size(); i += 37) {
        // The offset from the centre keeps the ray inside one tile and off the seams, where either
        // neighbour could be hit.
        const Vector3 top = tiles[i]->transform()->position() + Vector3(0.2f, 5, 0.3f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray{top, {0, -1, 0}}, hit, 10.f)) << i;
        EXPECT_EQ(hit.gameObject, tiles[i]) << i;
    }
    for (GameObject* t : tiles) Destroy(t);
    Step();
    EXPECT_EQ(world().objectCount(), 2);
}

// A layer set to ignore itself lets its bodies pass through one another while they still land
// on everything else; lifting the setting makes them collide again.
TEST_F(Bodies, LayersSetToIgnoreEachOtherPassThrough) {
    Rigidbody* upper = nullptr;
    Rigidbody* lower = nullptr;
    Build([&](Engine& e) {
        Box(e, "Floor", {0, -0.5f, 0}, {10, 1, 10});
        GameObject* l = Box(e, "Lower", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
        GameObject* u = Box(e, "Upper", {0, 1.f, 0}, {0.5f, 0.5f, 0.5f});
        l->layer = u->layer = 9;
        lower = Body(l);
        upper = Body(u);
    });
    Physics::IgnoreLayerCollision(9, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 0));
    Simulate(1.5);
    // Both boxes end at the same height in the same place, fully overlapping, while the floor on
    // another layer still holds them.
    EXPECT_NEAR(lower->transform()->position().y, 0.25f, 0.02f);
    EXPECT_NEAR(upper->transform()->position().y, 0.25f, 0.02f) << "through the lower box onto the floor";

    Physics::IgnoreLayerCollision(9, 9, false);
    // Lifts the upper box out before the next step, as the two would otherwise begin colliding
    // while fully overlapped. It then rests at 0.5 + 0.25 = 0.75.
    upper->transform()->SetPosition({0, 1.f, 0});
    Simulate(1.5);
    EXPECT_NEAR(upper->transform()->position().y, 0.75f, 0.03f) << "on top of the lower box again";
}

}  // namespace
}  // namespace krimble::test
