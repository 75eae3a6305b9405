// Cost of the suspect's physics: one step of a 20-body ragdoll with driven spine and head
// joints, and 1000 camera ray casts against it.

#include "platform/core/core.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"

#include <benchmark/benchmark.h>

#include <array>

namespace krimble {
namespace {

struct Piece {
    const char* name;
    int parent;  // index of the piece it hangs from; -1 for the hips
    Vector3 at;  // world position
    Vector3 size;
};

// A standing figure, hips first; each piece is joined to its parent at the piece's own origin.
constexpr std::array<Piece, 20> kPieces{{
    {"Hips", -1, {0, 1.0f, 0}, {0.34f, 0.2f, 0.22f}},
    {"Spine", 0, {0, 1.15f, 0}, {0.3f, 0.15f, 0.2f}},
    {"Chest", 1, {0, 1.32f, 0}, {0.36f, 0.2f, 0.22f}},
    {"Neck", 2, {0, 1.5f, 0}, {0.1f, 0.1f, 0.1f}},
    {"Head", 3, {0, 1.62f, 0}, {0.22f, 0.24f, 0.22f}},
    {"ShoulderL", 2, {-0.2f, 1.42f, 0}, {0.12f, 0.08f, 0.1f}},
    {"UpperArmL", 5, {-0.33f, 1.4f, 0}, {0.24f, 0.09f, 0.09f}},
    {"ForeArmL", 6, {-0.58f, 1.4f, 0}, {0.24f, 0.08f, 0.08f}},
    {"HandL", 7, {-0.78f, 1.4f, 0}, {0.1f, 0.05f, 0.08f}},
    {"ShoulderR", 2, {0.2f, 1.42f, 0}, {0.12f, 0.08f, 0.1f}},
    {"UpperArmR", 9, {0.33f, 1.4f, 0}, {0.24f, 0.09f, 0.09f}},
    {"ForeArmR", 10, {0.58f, 1.4f, 0}, {0.24f, 0.08f, 0.08f}},
    {"HandR", 11, {0.78f, 1.4f, 0}, {0.1f, 0.05f, 0.08f}},
    {"ThighL", 0, {-0.1f, 0.75f, 0}, {0.13f, 0.4f, 0.13f}},
    {"ShinL", 13, {-0.1f, 0.35f, 0}, {0.11f, 0.4f, 0.11f}},
    {"FootL", 14, {-0.1f, 0.06f, 0.05f}, {0.1f, 0.06f, 0.22f}},
    {"ThighR", 0, {0.1f, 0.75f, 0}, {0.13f, 0.4f, 0.13f}},
    {"ShinR", 16, {0.1f, 0.35f, 0}, {0.11f, 0.4f, 0.11f}},
    {"FootR", 17, {0.1f, 0.06f, 0.05f}, {0.1f, 0.06f, 0.22f}},
    {"Belly", 1, {0, 1.15f, 0.12f}, {0.2f, 0.12f, 0.06f}},
}};

struct Ragdoll {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    std::vector<ConfigurableJoint*> driven;  // spine and head
    Camera* camera = nullptr;

    // `joints` of the 19 possible ones are made, in piece order; a piece without its joint is
    // kinematic, so that nothing falls away.
    explicit Ragdoll(int joints) {
        engine.RegisterScene("bench", [&](Engine& e) {
            GameObject* cam = e.CreateObject("Camera");
            cam->tag = "MainCamera";
            cam->transform()->SetPosition({0, 1.2f, -3});
            camera = cam->AddComponent<Camera>();
            GameObject* floor = e.CreateObject("Floor");
            floor->transform()->SetPosition({0, -0.5f, 0});
            floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
            for (std::size_t i = 0; i < kPieces.size(); ++i) {
                const Piece& p = kPieces[i];
                GameObject* o = e.CreateObject(p.name);
                o->transform()->SetPosition(p.at);
                o->layer = 9;
                if (i == 4) o->AddComponent<SphereCollider>()->radius = p.size.y * 0.5f;
                else if (p.size.y > 0.3f) {
                    auto* c = o->AddComponent<CapsuleCollider>();
                    c->radius = p.size.x * 0.5f;
                    c->height = p.size.y;
                } else {
                    o->AddComponent<BoxCollider>()->size = p.size;
                }
                auto* rb = o->AddComponent<Rigidbody>();
                rb->mass = 2.f;
                bodies.push_back(rb);
                const bool joined = p.parent >= 0 && static_cast<int>(i) <= joints;
                rb->isKinematic = !joined;
                if (!joined) continue;
                // Joints sit on the parent, holding the child, as the suspect's rig does.
                auto* j = bodies[static_cast<std::size_t>(p.parent)]->gameObject()->AddComponent<ConfigurableJoint>();
                j->connectedBody = rb;
                j->anchor = p.at - kPieces[static_cast<std::size_t>(p.parent)].at;
                if (i <= 4) {
                    j->drive.maximumForce = 300;
                    driven.push_back(j);
                }
            }
        });
        engine.LoadSceneNow("bench");
        engine.Tick(0.02);
    }
};

void BM_RagdollStep(benchmark::State& state) {
    Ragdoll r(static_cast<int>(state.range(0)));
    PhysicsWorld& world = r.engine.Module<PhysicsWorld>();
    int i = 0;
    for (auto _ : state) {
        // Moving targets keep every body awake, as tickling does.
        const float a = (i++ % 50) - 25.f;
        for (ConfigurableJoint* j : r.driven) j->targetRotation = Euler(a * 0.4f, a * 0.2f, a);
        world.OnFixedStep(0.02f);
    }
    int awake = 0;
    for (Rigidbody* b : r.bodies) awake += b->IsSleeping() ? 0 : 1;
    state.counters["bodies"] = static_cast<double>(r.bodies.size());
    state.counters["awake"] = awake;
    state.counters["objects"] = world.objectCount();
}
BENCHMARK(BM_RagdollStep)->Arg(12)->Arg(19)->Unit(benchmark::kMicrosecond);

void BM_1000CameraRaycasts(benchmark::State& state) {
    Ragdoll r(19);
    const Camera* cam = r.camera;
    const int w = Screen::width(), h = Screen::height();
    // A 25 × 40 grid over the middle of the screen, where the figure stands.
    std::vector<Vector2> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 25; ++x) pixels.push_back({w * (0.2f + 0.6f * x / 24.f), h * (0.2f + 0.6f * y / 39.f)});
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Vector2& p : pixels) {
            RaycastHit hit;
            hits += Physics::RaycastFromCamera(cam, p, 100.f, 1 << 9, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_1000CameraRaycasts)->Unit(benchmark::kMicrosecond);

void BM_SyncTransforms(benchmark::State& state) {
    Ragdoll r(19);
    PhysicsWorld& world = r.engine.Module<PhysicsWorld>();
    for (auto _ : state) world.SyncTransforms();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace krimble
