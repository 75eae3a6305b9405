// Models as the GL backend draws them: a model mesh where its object is, with its own materials
// or the renderer's; a skinned mesh bent by its bones; repeats drawn as one instanced call; what
// lies out of view left out; the key light's shadow on what stands behind a caster.

#include "gl_fixture.h"

#include "platform/render/assets.h"
#include "platform/render/light.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/glb_builder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

constexpr Color32 kBackdrop{20, 30, 60, 255};
constexpr Color32 kPaint{0x33, 0x66, 0xCC, 255};

class ModelDraw : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        if (IsSkipped()) return;
        Assets::Clear();
        root = fs::temp_directory_path() / ("krimble_model_draw_" + std::to_string(::getpid()));
        fs::create_directories(root / "models");
        std::ofstream(root / "models" / "two.glb", std::ios::binary) << TwoPartModel().Bytes();
        Assets::SetRoot(root.string());
        // The model's own materials are lit; these tests read colours exactly, so unlit.
        Assets::Material("models/two.glb#Paint")->shader = "unlit";
        Assets::Material("models/two.glb#Skin")->shader = "unlit";
        Assets::Material("models/two.glb#Face")->shader = "unlit";
    }
    void TearDown() override {
        GlScene::TearDown();
        Assets::Clear();
        Assets::SetRoot("assets");
        fs::remove_all(root);
    }
    MeshRenderer* Card(Engine& e, const Vector3& at) {
        GameObject* o = e.CreateObject("Card");
        o->transform()->SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = "models/two.glb#Card";
        return r;
    }
    // The skinned strip from the shoulder at the origin to the hand 2 along x; returns the hand.
    GameObject* Arm(Engine& e) {
        GameObject* shoulder = e.CreateObject("Shoulder");
        GameObject* hand = e.CreateObject("Hand");
        hand->transform()->SetLocalPosition({2, 0, 0});
        auto* skin = e.CreateObject("Arm")->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = "models/two.glb#Arm";
        skin->bones = {shoulder->transform(), hand->transform()};
        return hand;
    }
    // The pixel where a world point shows.
    static Color32 AtWorld(const Texture2D& shot, const Camera& cam, const Vector3& world) {
        const Vector3 p = cam.WorldToScreenPoint(world);
        return shot.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    fs::path root;
};

TEST_F(ModelDraw, AModelMeshDrawsWithItsOwnMaterialsOrTheRenderers) {
    Camera* cam = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {0, 0, -3}, FromColor32(kBackdrop));
        Card(e, {-0.6f, 0, 0});
        MeshRenderer* own = Card(e, {0.6f, 0, 0});
        auto m = std::make_unique<Material>("green");
        m->shader = "unlit";
        m->color = Color::Green();
        own->SetSharedMaterial(m.get());
        materials.push_back(std::move(m));
    });
    const Texture2D shot = Shot();
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {-0.6f, 0, 0}), kPaint));
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {0.6f, 0, 0}), Color32{0, 255, 0, 255}));
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {0, 0.8f, 0}), kBackdrop));
    // The camera looks along +z: -x is on the left.
    EXPECT_LT(cam->WorldToScreenPoint({-0.6f, 0, 0}).x, cam->WorldToScreenPoint({0.6f, 0, 0}).x);
}

TEST_F(ModelDraw, ASkinnedMeshBendsWithItsBones) {
    Camera* cam = nullptr;
    GameObject* hand = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {1, 0.5f, -5}, FromColor32(kBackdrop));
        hand = Arm(e);
    });
    const Texture2D straight = Shot();
    EXPECT_FALSE(Near(AtWorld(straight, *cam, {1.8f, 0, 0}), kBackdrop)) << "the strip runs along x";
    EXPECT_TRUE(Near(AtWorld(straight, *cam, {1.8f, 1.1f, 0}), kBackdrop));
    // The hand lifted: the far end follows it up, the near end stays.
    hand->transform()->SetLocalPosition({2, 1.2f, 0});
    const Texture2D bent = Shot();
    EXPECT_FALSE(Near(AtWorld(bent, *cam, {1.95f, 1.15f, 0}), kBackdrop));
    EXPECT_TRUE(Near(AtWorld(bent, *cam, {1.8f, 0, 0}), kBackdrop));
    EXPECT_FALSE(Near(AtWorld(bent, *cam, {0.05f, 0, 0}), kBackdrop));
}

TEST_F(ModelDraw, AFilesMeshesNotDrawnInTheFrameItWasReadForGoAndAreReadAgainWhenDrawn) {
    // Drawing the card reads the whole file; the arm, not drawn in that frame, must not stay
    // decoded beside the GL copies (a room's parts not bought yet would), and must still draw
    // when it first shows later.
    Camera* cam = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {1, 0.5f, -5}, FromColor32(kBackdrop));
        Card(e, {-0.6f, 0, 0});
    });
    const Texture2D first = Shot();
    EXPECT_TRUE(Near(AtWorld(first, *cam, {-0.6f, 0, 0}), kPaint));
    std::string problem;
    const ModelMesh* card = Assets::FindModelMesh("models/two.glb#Card", problem);
    const ModelMesh* arm = Assets::FindModelMesh("models/two.glb#Arm", problem);
    ASSERT_TRUE(card && arm) << problem;
    EXPECT_TRUE(card->vertices.empty()) << "the drawn card lives in GL only";
    EXPECT_TRUE(arm->vertices.empty()) << "the arm read with it went at the frame's end";

    Arm(engine);
    const Texture2D later = Shot();
    EXPECT_FALSE(Near(AtWorld(later, *cam, {1.8f, 0, 0}), kBackdrop)) << "the arm is read again when it first draws";
    EXPECT_TRUE(Near(AtWorld(later, *cam, {-0.6f, 0, 0}), kPaint));
    EXPECT_TRUE(arm->vertices.empty());
}

TEST_F(ModelDraw, AMeshWhoseIndicesPassSixteenBitsDrawsWhereTheyPoint) {
    // Seventy thousand vertices with the card's four at the end: cut to 16 bits, its indices
    // would point at the unused ones at the start, all at the origin, and nothing would show.
    constexpr std::uint32_t kVertices = 70000, kFirst = kVertices - 4;
    GlbBuilder b;
    std::vector<float> position(kVertices * 3, 0.f), normal(kVertices * 3, 0.f);
    const float card[12] = {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0};
    std::copy(std::begin(card), std::end(card), position.begin() + kFirst * 3);
    for (std::uint32_t v = 0; v < kVertices; ++v) normal[v * 3 + 2] = -1.f;
    const int pos = b.Floats3(position), nor = b.Floats3(normal);
    const int idx = b.Accessor(std::vector<std::uint32_t>{kFirst, kFirst + 1, kFirst + 2, kFirst, kFirst + 2, kFirst + 3},
                               "SCALAR", 5125, 6);
    b.gltf["materials"] = nlohmann::json::array({{{"name", "Paint"}, {"extras", {{"srgb", "#3366CC"}}}}});
    b.gltf["meshes"] = nlohmann::json::array(
        {{{"name", "Wide"}, {"primitives", {{{"attributes", {{"POSITION", pos}, {"NORMAL", nor}}}, {"indices", idx}, {"material", 0}}}}}});
    b.gltf["nodes"] = nlohmann::json::array({{{"name", "Wide"}, {"mesh", 0}}});
    b.gltf["scenes"] = nlohmann::json::array({{{"nodes", {0}}}});
    b.gltf["scene"] = 0;
    std::ofstream(root / "models" / "wide.glb", std::ios::binary) << b.Bytes();
    Assets::Material("models/wide.glb#Paint")->shader = "unlit";
    Camera* cam = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {0, 0, -3}, FromColor32(kBackdrop));
        e.CreateObject("Wide")->AddComponent<MeshRenderer>()->mesh = "models/wide.glb#Wide";
    });
    const Texture2D shot = Shot();
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {0, 0, 0}), kPaint));
    EXPECT_TRUE(Near(AtWorld(shot, *cam, {0, 0.8f, 0}), kBackdrop));
}

TEST_F(ModelDraw, RepeatsDrawAsOneInstancedCallAndWhatIsOutOfViewIsLeftOut) {
    Camera* cam = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {0, 0, -6}, FromColor32(kBackdrop));
        for (int i = 0; i < 5; ++i) Card(e, {(static_cast<float>(i) - 2.f) * 0.6f, 0, 0});
        Card(e, {0, 0, -10});  // behind the camera
        Card(e, {40, 0, 0});   // far to the side
    });
    const Texture2D shot = Shot();
    const auto& stats = renderer->stats();
    EXPECT_EQ(stats.meshInstances, 5);
    EXPECT_EQ(stats.meshDraws, 1) << "one mesh with one look is one call";
    EXPECT_EQ(stats.culled, 2);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Near(AtWorld(shot, *cam, {(static_cast<float>(i) - 2.f) * 0.6f, 0, 0}), kPaint));
}

TEST_F(ModelDraw, TheKeyLightCastsAShadowBehindACaster) {
    Camera* cam = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {0, 0, -4}, FromColor32(kBackdrop));
        MeshRenderer* wall = MakeMesh(e, "quad", {0, 0, 1}, Color::White(), "standard");
        wall->transform()->SetLocalScale(Vector3(6, 6, 1));
        MeshRenderer* box = MakeMesh(e, "box", {0.6f, 0, 0}, Color::White(), "standard");
        box->transform()->SetLocalScale(Vector3(0.4f));
        // The light travels along +z and a little towards +x: the box's shadow falls on the wall
        // 0.36 to its right.
        GameObject* sun = e.CreateObject("Sun");
        sun->transform()->SetLocalRotation(Euler(0, 20, 0));
        auto* l = sun->AddComponent<Light>();
        l->shadows = true;
        l->shadowStrength = 1.f;
    });
    const Texture2D shot = Shot();
    const Color32 inShadow = AtWorld(shot, *cam, {1.1f, 0, 1});
    const Color32 lit = AtWorld(shot, *cam, {-1.f, 0, 1});
    EXPECT_LT(inShadow.r + 30, lit.r) << "shadow " << int(inShadow.r) << ", lit " << int(lit.r);
    EXPECT_GT(renderer->stats().shadowDraws, 0);

    // Without shadows the same place is lit.
    engine.FindByPath("/Sun")->GetComponent<Light>()->shadows = false;
    const Texture2D plain = Shot();
    EXPECT_TRUE(Near(AtWorld(plain, *cam, {1.1f, 0, 1}), lit, 3));
}

TEST_F(ModelDraw, TheShadowMapIsKeptWhileNothingItShowsChanges) {
    Camera* cam = nullptr;
    MeshRenderer* box = nullptr;
    Build([&](Engine& e) {
        cam = MakeCamera(e, {0, 0, -4}, FromColor32(kBackdrop));
        MeshRenderer* wall = MakeMesh(e, "quad", {0, 0, 1}, Color::White(), "standard");
        wall->transform()->SetLocalScale(Vector3(6, 6, 1));
        box = MakeMesh(e, "box", {0.6f, 0, 0}, Color::White(), "standard");
        box->transform()->SetLocalScale(Vector3(0.4f));
        GameObject* sun = e.CreateObject("Sun");
        sun->transform()->SetLocalRotation(Euler(0, 20, 0));
        auto* l = sun->AddComponent<Light>();
        l->shadows = true;
        l->shadowStrength = 1.f;
    });
    // The box's shadow lies about 0.5 to its right (along the light), on the wall behind it.
    const auto shadowAt = [&](const Texture2D& shot, float x) {
        return AtWorld(shot, *cam, {x, 0, 1}).r + 30 < AtWorld(shot, *cam, {0, 2, 1}).r;
    };
    const Texture2D first = Shot();
    EXPECT_GT(renderer->stats().shadowDraws, 0);
    EXPECT_EQ(renderer->stats().shadowMapsKept, 0);

    const Texture2D still = Shot();
    EXPECT_EQ(renderer->stats().shadowDraws, 0) << "nothing moved: the map is kept";
    EXPECT_EQ(renderer->stats().shadowMapsKept, 1);
    EXPECT_TRUE(shadowAt(still, 1.1f));
    for (float x : {-1.1f, 1.1f, 2.f}) EXPECT_TRUE(Near(AtWorld(still, *cam, {x, 0, 1}), AtWorld(first, *cam, {x, 0, 1}), 0));

    // A caster that moves takes its shadow along; so does a light that turns.
    box->transform()->SetLocalPosition({-1.5f, 0, 0});
    const Texture2D moved = Shot();
    EXPECT_GT(renderer->stats().shadowDraws, 0);
    EXPECT_TRUE(shadowAt(moved, -1.2f));
    EXPECT_FALSE(shadowAt(moved, 1.1f));

    engine.FindByPath("/Sun")->transform()->SetLocalRotation(Euler(0, 40, 0));
    const Texture2D turned = Shot();
    EXPECT_GT(renderer->stats().shadowDraws, 0);
    EXPECT_TRUE(shadowAt(turned, -0.6f));
    EXPECT_FALSE(shadowAt(turned, -1.2f));
}

}  // namespace
}  // namespace krimble::test
