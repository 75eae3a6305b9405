// Ray casts through the camera, layer masks, triggers, compound parts, and objects leaving and
// rejoining the world.

#include "physics_fixture.h"

#include "platform/render/camera.h"

namespace krimble::test {
namespace {

// Layers are bit positions, so a mask selects one with 1 << layer.
constexpr int kZoneLayer = 9;
constexpr int kScreenLayer = 8;

// The scene most ray tests share: a camera at z = -10 looking along +z, a static wall straight
// ahead, a second static box up and to the right, and on the left a body made of a sphere and a
// child box.
class Raycasts : public PhysicsScene {
protected:
    void SetUp() override {
        Build([&](Engine& e) {
            GameObject* cam = e.CreateObject("Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetPosition({0, 0, -10});
            camera = cam->AddComponent<Camera>();
            wall = Box(e, "Wall", {0, 0, 0}, {1, 1, 1});
            side = Box(e, "Side", {2, 1, 0}, {1, 1, 1});
            // A body whose head is a child collider on its own layer.
            suspect = e.CreateObject("Suspect");
            suspect->transform()->SetPosition({-2, 0, 0});
            // Kinematic, so that gravity does not pull the body away from the places the tests aim
            // at.
            Body(suspect, true);
            head = Box(e, "Head", {-2, 1, 0}, {0.5f, 0.5f, 0.5f}, suspect->transform());
            head->layer = kZoneLayer;
            suspect->AddComponent<SphereCollider>()->radius = 0.5f;
        });
        Step();
    }

    // Projects the world point to a pixel and casts back through that pixel, so the ray passes
    // through the point but reports whatever it meets first. Whether it hit is kept in
    // hitSomething, which the next call overwrites; the returned hit means something only when
    // that is true.
    RaycastHit CastAt(const Vector3& worldPoint, int mask = Physics::kAllLayers, bool triggers = true) {
        const Vector3 px = camera->WorldToScreenPoint(worldPoint);
        RaycastHit hit;
        hitSomething = Physics::RaycastFromCamera(camera, Vector2(px), 100.f, mask, hit, triggers);
        return hit;
    }

    Camera* camera = nullptr;
    GameObject* wall = nullptr;
    GameObject* side = nullptr;
    GameObject* suspect = nullptr;
    GameObject* head = nullptr;
    bool hitSomething = false;
};

TEST_F(Raycasts, ScreenCentreHitsTheFrontFaceOfTheBoxAhead) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastFromCamera(Camera::main(), {540, 960}, 100.f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, wall->transform());
    EXPECT_TRUE(Near(hit.point, {0, 0, -0.5f}));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));
    const Ray ray = camera->ScreenPointToRay(Vector2(540, 960));
    // Distance counts from the ray's origin on the near plane, not from the camera: the origin is
    // at z = -9.7 and the wall's face at -0.5, so it is 9.2.
    EXPECT_NEAR(hit.distance, glm::length(hit.point - ray.origin), 1e-3f);
}

TEST_F(Raycasts, PixelOfAWorldPointHitsThatPoint) {
    // A point off centre on the side box's front face, which spans x 1.5 to 2.5 and y 0.5 to 1.5
    // at z = -0.5. An error in either mapping between pixel and world would shift the hit.
    const RaycastHit hit = CastAt({2.2f, 1.3f, -0.5f});
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.gameObject, side);
    EXPECT_TRUE(Near(hit.point, {2.2f, 1.3f, -0.5f}));
}

TEST_F(Raycasts, MaximumDistanceAndEmptySpaceMiss) {
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Vector2(540, 960));
    EXPECT_FALSE(Physics::Raycast(ray, 9.f, Physics::kAllLayers, hit));  // the wall is 9.2 away
    EXPECT_TRUE(Physics::Raycast(ray, 9.3f, Physics::kAllLayers, hit));
    CastAt({5, 5, 0});
    EXPECT_FALSE(hitSomething);
}

TEST_F(Raycasts, LayerMaskSkipsCollidersOnOtherLayers) {
    // Stands between the camera and the wall, so it is the nearest hit unless its layer is masked
    // out.
    Box(engine, "Screen", {0, 0, -3}, {2, 2, 0.1f})->layer = kScreenLayer;
    struct Case {
        int mask;
        const char* expected;
    };
    // The last mask selects a layer that nothing in the scene is on, so the ray must miss although
    // two boxes lie in its path.
    const Case cases[] = {
        {Physics::kAllLayers, "Screen"},
        {~(1 << kScreenLayer), "Wall"},
        {1 << kScreenLayer, "Screen"},
        {1 << 3, nullptr},
    };
    for (const Case& c : cases) {
        const RaycastHit hit = CastAt({0, 0, -0.5f}, c.mask);
        EXPECT_EQ(hitSomething, c.expected != nullptr) << c.mask;
        if (hitSomething && c.expected) {
            EXPECT_EQ(hit.gameObject->name, c.expected) << c.mask;
        }
    }
}

TEST_F(Raycasts, CompoundPartReportsItsOwnObjectAndTheBody) {
    // The front of the head, whose half size is 0.25. The hit names the child as the object and
    // collider, but takes its transform from the body that carries it.
    RaycastHit hit = CastAt({-2, 1, -0.25f});
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.gameObject, head);
    EXPECT_EQ(hit.collider, head->GetComponent<BoxCollider>());
    ASSERT_NE(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.rigidbody->gameObject(), suspect);
    EXPECT_EQ(hit.transform, suspect->transform());
    EXPECT_TRUE(Near(hit.point, {-2, 1, -0.25f}));

    // The body's own sphere is on layer 0; the head part can be masked out alone.
    hit = CastAt({-2, 1, -0.25f}, ~(1 << kZoneLayer));
    EXPECT_FALSE(hitSomething) << "the ray passes above the sphere once the head is masked";
    // Aims at the front of the sphere, showing that the mask dropped one part and not the whole
    // body.
    hit = CastAt({-2, 0, -0.5f}, ~(1 << kZoneLayer));
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.gameObject, suspect);
}

TEST_F(Raycasts, ReparentingAndTriggerFlipsChangeWhatABodyCarries) {
    // The wall moves under the suspect's body: it is carried by the body from then on.
    wall->transform()->SetParent(suspect->transform());
    // This is the frame's first query, so the new parent shows without a Step. The trigger flip
    // below comes after a query and needs one.
    RaycastHit hit = CastAt({0, 0, -0.5f});
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.gameObject, wall);
    ASSERT_NE(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.rigidbody->gameObject(), suspect);

    // A carried part turned into a trigger stands alone, and rays that leave triggers out
    // pass through it (from the next frame on, as any change a query sees).
    head->GetComponent<BoxCollider>()->isTrigger = true;
    Step();
    hit = CastAt({-2, 1, -0.25f}, Physics::kAllLayers, false);
    EXPECT_FALSE(hitSomething);
    hit = CastAt({-2, 1, -0.25f});
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.gameObject, head);
}

TEST_F(Raycasts, TriggersAreHitUnlessLeftOut) {
    GameObject* zone = Box(engine, "Zone", {0, 0, -2}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    // The zone's front face is at z = -2.5, ahead of the wall's at -0.5, so it hides the wall
    // while triggers count.
    RaycastHit hit = CastAt({0, 0, -0.5f});
    EXPECT_EQ(hit.gameObject, zone);
    hit = CastAt({0, 0, -0.5f}, Physics::kAllLayers, false);
    EXPECT_EQ(hit.gameObject, wall);
}

TEST_F(Raycasts, RaycastAllListsEveryColliderNearestFirst) {
    Box(engine, "Front", {0, 0, -3}, {1, 1, 0.2f});
    Box(engine, "Back", {0, 0, 3}, {1, 1, 0.2f});
    // From an origin at z = -9.7 the ray meets faces at -3.1, -0.5 and 2.9, which puts the hits at
    // 6.6, 9.2 and 12.6. The side box and the suspect lie off this line.
    const auto hits = Physics::RaycastAll(camera->ScreenPointToRay(Vector2(540, 960)), 100.f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "Front");
    EXPECT_EQ(hits[1].gameObject, wall);
    EXPECT_EQ(hits[2].gameObject->name, "Back");
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Raycasts, DeactivatedAndDestroyedObjectsLeaveTheWorld) {
    // The counts below treat a body and its parts as one object: wall, side and suspect make
    // three, and two are left once the suspect is gone.
    const int objects = world().objectCount();
    wall->SetActive(false);
    // Deactivating shows in the next query without a Step, while the Destroy calls below are each
    // followed by one before the result is checked.
    CastAt({0, 0, -0.5f});
    EXPECT_FALSE(hitSomething);
    EXPECT_EQ(world().objectCount(), objects - 1);
    wall->SetActive(true);
    EXPECT_EQ(CastAt({0, 0, -0.5f}).gameObject, wall);

    // Without its body the suspect's colliders turn static and report no body.
    Destroy(suspect->GetComponent<Rigidbody>());
    Step();
    RaycastHit hit = CastAt({-2, 1, -0.25f});
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.gameObject, head);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With no body to report, the transform falls back to the collider's own object.
    EXPECT_EQ(hit.transform, head->transform());

    Destroy(suspect);
    Step();
    CastAt({-2, 1, -0.25f});
    EXPECT_FALSE(hitSomething);
    EXPECT_EQ(world().objectCount(), objects - 1);  // sphere and head gone, their body before them
}

TEST_F(Raycasts, MovedStaticColliderIsSeenNextFrameOrAfterSync) {
    wall->transform()->SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(CastAt({0, 5, -0.5f}).gameObject, wall);
    // The cast just above was this frame's first query, so the world has already taken its poses.
    // This move stays unseen until the next frame or an explicit sync.
    wall->transform()->SetPosition({0, 0, 0});
    CastAt({0, 0, -0.5f});
    EXPECT_FALSE(hitSomething) << "same frame: the world still has the pose of the frame's first query";
    Physics::SyncTransforms();
    EXPECT_EQ(CastAt({0, 0, -0.5f}).gameObject, wall);
}

TEST_F(Raycasts, ScaleAndShapeChangesReachTheWorld) {
    wall->transform()->SetLocalScale({4, 1, 1});
    wall->GetComponent<BoxCollider>()->center = {0, 0, -1};
    Step();
    // The scale stretches the wall to x from -2 to 2, and the centre offset moves its front face
    // to z = -1.5. The point is therefore on the wall only if both changes arrived; unscaled, it
    // would end at x = 0.5.
    const RaycastHit hit = CastAt({1.5f, 0, -1.5f});
    EXPECT_EQ(hit.gameObject, wall);
    EXPECT_TRUE(Near(hit.point, {1.5f, 0, -1.5f}));
}

// Only moving bodies have their boxes worked out again in each step: a body asleep whose parts
// change, and static colliders that move, are still found where they are now.
TEST_F(Raycasts, ASleepingBodyReshapedAndAMovedStaticColliderAreFoundWhereTheyAreNow) {
    Rigidbody* rb = suspect->GetComponent<Rigidbody>();
    // The body must be dynamic to fall asleep in the simulation, and without gravity it stays in
    // place until then.
    rb->isKinematic = false;
    rb->useGravity = false;
    Step();
    rb->Sleep();
    Step();
    ASSERT_TRUE(rb->IsSleeping());
    // The centre is relative to the head at y = 1, so the box now sits at y = 3.
    head->GetComponent<BoxCollider>()->center = {0, 2, 0};
    side->transform()->SetPosition({2, -3, 0});
    Step();
    EXPECT_EQ(CastAt({-2, 3, -0.25f}).gameObject, head) << "the head part, raised";
    // The mask leaves only the head's layer, so no other collider can be mistaken for a leftover
    // of it.
    CastAt({-2, 1, -0.25f}, 1 << kZoneLayer);
    EXPECT_FALSE(hitSomething) << "nothing is left where the head was";
    EXPECT_EQ(CastAt({2, -3, -0.5f}).gameObject, side);
}

TEST_F(Raycasts, ACentreMovedOnAnUnmovedObjectMovesItsShape) {
    wall->GetComponent<BoxCollider>()->center = {0, 2, 0};
    // The head is at y = 1, so its shape moves to y = 2 while its transform stays where it was.
    head->GetComponent<BoxCollider>()->center = {0, 1, 0};
    Step();
    EXPECT_EQ(CastAt({0, 2, -0.5f}).gameObject, wall);
    CastAt({0, 0, -0.5f});
    EXPECT_FALSE(hitSomething);
    EXPECT_EQ(CastAt({-2, 2, -0.25f}).gameObject, head) << "a part of a body";
}

// Enough colliders at once to take the path that files them in a spread order, then every
// other one leaving and new ones joining.
TEST_F(Raycasts, ManyCollidersJoiningAndLeavingKeepEveryOtherInPlace) {
    constexpr int kCount = 600;
    std::vector<GameObject*> row;
    // Posts are 0.05 wide and 0.1 apart, so a ray at one post's centre cannot touch its
    // neighbours. The row runs from x = -30 to 29.9 at y = -4, clear of the rest of the scene.
    for (int i = 0; i < kCount; ++i) row.push_back(Box(engine, "Post", {-30.f + 0.1f * i, -4, 0}, {0.05f, 1, 1}));
    // Read after the posts are created but before a step. The check below relies on them not being
    // counted yet: they join the world when it is stepped.
    const int before = world().objectCount();
    Step();
    EXPECT_EQ(world().objectCount(), before + kCount);
    auto hitAt = [&](int i) {
        RaycastHit hit;
        const bool any = Physics::Raycast(Ray{{-30.f + 0.1f * i, -4, -5}, {0, 0, 1}}, hit, 10.f);
        return any ? hit.gameObject : nullptr;
    };
    // The stride is odd, so the samples alternate between even and odd posts. After the even ones
    // are destroyed, the same loop then covers both removed and remaining posts.
    for (int i = 0; i < kCount; i += 37) EXPECT_EQ(hitAt(i), row[static_cast<std::size_t>(i)]) << i;
    for (int i = 0; i < kCount; i += 2) Destroy(row[static_cast<std::size_t>(i)]);
    Step();
    EXPECT_EQ(world().objectCount(), before + kCount / 2);
    for (int i = 0; i < kCount; i += 37)
        EXPECT_EQ(hitAt(i), i % 2 ? row[static_cast<std::size_t>(i)] : nullptr) << i;
    // Takes the place of post 0, which was destroyed above, so the ray must find the new object
    // there and nothing stale.
    GameObject* late = Box(engine, "Late", {-30.f, -4, 0}, {0.05f, 1, 1});
    Step();
    EXPECT_EQ(hitAt(0), late);
    EXPECT_EQ(world().objectCount(), before + kCount / 2 + 1);
}

// The wall and the side box are alike (they share one shape in the world): growing one leaves
// the other as it was.
TEST_F(Raycasts, GrowingOneOfTwoAlikeBoxesLeavesTheOtherAsItWas) {
    // Casts straight along +z without the camera, so x and y are exactly where the ray crosses the
    // boxes.
    auto hitAt = [](float x, float y) {
        RaycastHit hit;
        return Physics::Raycast(Ray{{x, y, -5}, {0, 0, 1}}, hit, 10.f) ? hit.gameObject : nullptr;
    };
    EXPECT_EQ(hitAt(1.2f, 0), nullptr);
    EXPECT_EQ(hitAt(2.7f, 1.2f), nullptr);
    wall->GetComponent<BoxCollider>()->size = {3, 1, 1};
    Step();
    // The wall now reaches x = 1.5, so 1.2 is inside it. The side box still ends at 2.5: it is hit
    // at 2.4 and missed at 2.7, until it grows to reach 3.5.
    EXPECT_EQ(hitAt(1.2f, 0), wall);
    EXPECT_EQ(hitAt(2.4f, 1.2f), side);
    EXPECT_EQ(hitAt(2.7f, 1.2f), nullptr) << "the side box kept its size";
    side->GetComponent<BoxCollider>()->size = {3, 1, 1};
    Step();
    EXPECT_EQ(hitAt(2.7f, 1.2f), side);
}

TEST_F(Raycasts, RayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // Starts at the wall's centre and ends at x = 1.4, short of the side box, so a hit could only
    // be the wall itself.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit, 1.4f));
}

TEST_F(Raycasts, CapsuleHeightIncludesItsCaps) {
    GameObject* pole = engine.CreateObject("Pole");
    pole->transform()->SetPosition({0, 0, -4});
    auto* cap = pole->AddComponent<CapsuleCollider>();
    cap->radius = 0.25f;
    cap->height = 2.f;  // y from -1 to 1
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{{-1, 1.02f, -4}, {1, 0, 0}}, hit, 2.f));
    // The upper cap's centre is at y = 1 - 0.25 = 0.75. If the height left the caps out, the
    // straight side would reach y = 1 and the ray would enter at x = -0.25 instead.
    ASSERT_TRUE(Physics::Raycast(Ray{{-1, 0.9f, -4}, {1, 0, 0}}, hit, 2.f));
    EXPECT_EQ(hit.gameObject, pole);
    EXPECT_NEAR(hit.point.x, -0.2f, 1e-3f);  // the cap's circle at 0.15 above its centre
}

}  // namespace
}  // namespace krimble::test
