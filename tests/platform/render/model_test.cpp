// Models: glTF binary files read into meshes, materials and skins; bad files refused with one
// line; mesh names; skinned meshes posed from their bones, headless; the lists of what to draw.

#include "render_fixture.h"

#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/glb_builder.h"

#include <filesystem>
#include <fstream>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

class ModelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Assets::Clear();
        root = fs::temp_directory_path() / ("krimble_model_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "models");
        Assets::SetRoot(root.string());
        Write("two.glb", TwoPartModel().Bytes());
    }
    void TearDown() override {
        Assets::Clear();
        Assets::SetRoot("assets");
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(root / "models" / name, std::ios::binary) << bytes;
    }
    // The error lines logged since the test began.
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const LogLine& l : Log::Captured())
            if (l.level == LogLevel::ERROR) out.push_back(l.text);
        return out;
    }

    fs::path root;
};

TEST_F(ModelTest, AFileGivesItsMeshesByNodeItsMaterialsAndItsSkin) {
    const Model* m = Assets::Model("models/two.glb");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->meshes.size(), 2u);

    std::string problem;
    const ModelMesh* card = Assets::FindModelMesh("models/two.glb#Card", problem);
    ASSERT_NE(card, nullptr) << problem;
    EXPECT_EQ(card->path, "Root/Props/Card");
    EXPECT_EQ(Assets::FindModelMesh("models/two.glb#Root/Props/Card", problem), card) << "a path names it too";
    EXPECT_EQ(card->skin, nullptr);
    // Vertices are the file's own numbers: no axis is turned or mirrored.
    EXPECT_EQ(card->bounds.min, Vector3(-0.5f, -0.5f, 0));
    EXPECT_EQ(card->bounds.max, Vector3(0.5f, 0.5f, 0));
    ASSERT_EQ(card->submeshes.size(), 1u);
    EXPECT_EQ(card->submeshes[0].indexCount, 6u);

    // Materials are registered under the file's name and keep the exact sRGB colour given.
    Material* paint = Assets::Material("models/two.glb#Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(card->materials[0], paint);
    EXPECT_FLOAT_EQ(paint->color.r, 0x33 / 255.f);
    EXPECT_FLOAT_EQ(paint->color.b, 0xCC / 255.f);
    EXPECT_EQ(paint->shader, "standard");
    EXPECT_EQ(Assets::Material("models/two.glb#Face")->shader, "decal") << "a face slot lays its picture over the skin";
    // Without an sRGB hint the linear factor is turned into sRGB.
    EXPECT_NEAR(Assets::Material("models/two.glb#Skin")->color.g, 0.7354f, 1e-3f);

    const ModelMesh* arm = Assets::FindModelMesh("models/two.glb#Arm", problem);
    ASSERT_NE(arm, nullptr);
    ASSERT_NE(arm->skin, nullptr);
    EXPECT_EQ(arm->skin->joints, (std::vector<std::string>{"Shoulder", "Hand"}));
    EXPECT_EQ(arm->skin->nodeGlobal[1][3], Vector4(2, 0, 0, 1)) << "the hand's place in the model";
    ASSERT_EQ(arm->submeshes.size(), 2u);
    // The vertices are read when asked for, and can be let go again.
    EXPECT_TRUE(arm->vertices.empty());
    ASSERT_TRUE(Assets::LoadGeometry(*m));
    ASSERT_EQ(arm->vertices.size(), 8u);
    Assets::ReleaseGeometry(*arm);
    EXPECT_TRUE(arm->vertices.empty());
    ASSERT_TRUE(Assets::LoadGeometry(*m));
    for (const ModelVertex& v : arm->vertices) EXPECT_FLOAT_EQ(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.f);
}

TEST_F(ModelTest, MeshNamesThatGiveNoMeshSayWhy) {
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {
        {"models/two.glb", "holds 2 meshes, name one after '#' (Root/Props/Card, Root/Arm)"},
        {"models/two.glb#Leg", "no mesh 'Leg'"},
        {"models/none.glb#Card", "models/none.glb: "},
        {"models/../two.glb#Card", "not the name of a .glb file in the models folder"},
        {"/etc/two.glb#Card", "not the name of a .glb file in the models folder"},
        {"cube", "neither a built-in mesh nor a model"},
    };
    for (const Case& c : cases) {
        const std::string problem = MeshNameProblem(c.name);
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
    }
    EXPECT_EQ(MeshNameProblem("models/two.glb#Card"), "");
    EXPECT_EQ(MeshNameProblem("capsule"), "");
}

TEST_F(ModelTest, ABadFileIsRefusedWithOneLineAndNoCrash) {
    const std::string good = TwoPartModel().Bytes();
    const auto edited = [](auto change) {
        GlbBuilder b = TwoPartModel();
        change(b.gltf);
        return b.Bytes();
    };
    struct Case {
        const char* file;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty.glb", "", "not a glTF binary file"},
        {"text.glb", "{\"asset\": {\"version\": \"2.0\"}}", "not a glTF binary file"},
        {"cut.glb", good.substr(0, good.size() / 2), "Invalid glTF binary"},
        {"past.glb", edited([](nlohmann::json& g) { g["accessors"][0]["count"] = 4000; }), "reads past"},
        {"index.glb", edited([](nlohmann::json& g) { g["accessors"][0]["count"] = 2; g["accessors"][1]["count"] = 2; }),
         "index past its vertices"},
        {"joint.glb", edited([](nlohmann::json& g) { g["skins"][0]["joints"] = {3}; g["accessors"][9]["count"] = 1; }),
         "weighted to a joint its skin lacks"},
        // A model never makes the game read another file.
        {"outside.glb", edited([](nlohmann::json& g) { g["buffers"][0]["uri"] = "../../../etc/passwd"; }), "File not found"},
        {"cycle.glb", edited([](nlohmann::json& g) { g["nodes"][4]["children"] = {3}; }), "two parents"},
        {"lines.glb", edited([](nlohmann::json& g) { g["meshes"][0]["primitives"][0]["mode"] = 1; }), "not made of triangles"},
    };
    for (const Case& c : cases) {
        Write(c.file, c.bytes);
        Log::ClearCapture();
        const std::string name = std::string("models/") + c.file;
        EXPECT_EQ(Assets::Model(name), nullptr) << c.file;
        EXPECT_EQ(Assets::Model(name), nullptr) << "asked again: " << c.file;
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.file << ": one line, once";
        EXPECT_EQ(errors[0].rfind("model " + name + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos);
        EXPECT_EQ(Assets::Material(name + "#Paint"), nullptr);
    }
}

class SkinTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        engine.RegisterScene("arm", [&](Engine& e) {
            GameObject* body = e.CreateObject("Body");
            body->transform()->SetLocalPosition({10, 0, 0});
            shoulder = e.CreateObject("Shoulder", body->transform());
            hand = e.CreateObject("Hand", body->transform());
            hand->transform()->SetLocalPosition({2, 0, 0});
            GameObject* model = e.CreateObject("Model", body->transform());
            skin = model->AddComponent<SkinnedMeshRenderer>();
            skin->mesh = "models/two.glb#Arm";
            skin->bones = {shoulder->transform(), hand->transform()};
        });
        engine.LoadSceneNow("arm");
        engine.Tick(0.02);
    }
    // Where the hand's point of the bind pose (x 2 of the model) is in the world now.
    Vector3 FarEnd() const {
        return Vector3(skin->transform()->localToWorldMatrix() * skin->palette()[1] * Vector4(2, 0, 0, 1));
    }
    GameObject *shoulder = nullptr, *hand = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinTest, TheBonePaletteFollowsTheBonesEveryFrameWithoutAWindow) {
    ASSERT_EQ(skin->palette().size(), 2u);
    EXPECT_LT(glm::distance(FarEnd(), Vector3(12, 0, 0)), 1e-5f) << "bound where its bone stands";

    // The hand bone moves and turns: the far end goes with it, the near end stays.
    hand->transform()->SetLocalPosition({1, 1, 0});
    hand->transform()->SetLocalRotation(Euler(0, 0, 90));
    engine.Tick(0.02);
    EXPECT_LT(glm::distance(FarEnd(), Vector3(11, 1, 0)), 1e-5f);
    const Vector3 near = Vector3(skin->transform()->localToWorldMatrix() * skin->palette()[0] * Vector4(0, 0.1f, 0, 1));
    EXPECT_LT(glm::distance(near, Vector3(10, 0.1f, 0)), 1e-5f);
    // The posed box holds every vertex where it is now: the hand's end stands at y 1, turned.
    const Bounds& b = skin->worldBounds();
    EXPECT_LE(b.min.x, 10.f);
    EXPECT_LE(b.min.y, -0.1f);
    EXPECT_GE(b.max.y, 1.f - 1e-5f);
    EXPECT_LE(b.min.x, 10.9f);
}

// The pose is kept while nothing it is made from moves, and made again when any one of them does:
// the skinned object alone, one bone alone, or everything together (the same palette, a moved box).
TEST_F(SkinTest, ThePoseIsMadeAgainWhenTheObjectOrAnyBoneMoves) {
    struct Move {
        const char* what;
        std::function<void()> move;
        Vector3 farEnd;
    };
    const std::vector<Move> moves = {
        {"the skinned object", [&] { skin->transform()->SetLocalPosition({0, 3, 0}); }, {12, 0, 0}},
        {"the hand bone", [&] { hand->transform()->SetLocalPosition({2, 2, 0}); }, {12, 2, 0}},
        {"everything", [&] { shoulder->transform()->parent()->SetLocalPosition({20, 0, 0}); }, {22, 2, 0}},
    };
    for (const Move& m : moves) {
        const float top = skin->worldBounds().max.y;
        m.move();
        engine.Tick(0.02);
        EXPECT_LT(glm::distance(FarEnd(), m.farEnd), 1e-5f) << m.what;
        const std::vector<Matrix4> posed = skin->palette();
        const Bounds box = skin->worldBounds();
        engine.Tick(0.02);
        EXPECT_EQ(skin->palette(), posed) << m.what << ": an unmoved frame";
        EXPECT_EQ(box.min, skin->worldBounds().min) << m.what;
        if (m.what == std::string("the hand bone")) {
            EXPECT_GT(box.max.y, top) << "the box follows the bone";
        }
    }
}

TEST_F(SkinTest, JointsFindTheirBonesByNameAndKeepTheFilePoseWithoutOne) {
    // No bone list: the joints are looked for under the root bone by name.
    skin->bones.clear();
    skin->rootBone = skin->transform()->parent();
    hand->transform()->SetLocalPosition({2, 3, 0});
    engine.Tick(0.02);
    EXPECT_EQ(skin->jointBones()[1], hand->transform());
    EXPECT_LT(glm::distance(FarEnd(), Vector3(12, 3, 0)), 1e-5f);

    // A joint no bone is named for stays where the file puts it.
    hand->name = "Wrist";
    skin->rootBone = nullptr;
    skin->bones = {shoulder->transform(), hand->transform()};
    engine.Tick(0.02);
    EXPECT_EQ(skin->jointBones()[1], nullptr);
    EXPECT_LT(glm::distance(FarEnd(), Vector3(12, 0, 0)), 1e-5f);

    struct Report : ContractReport {
        std::vector<std::string> lines;
        void Problem(const Component&, std::string_view field, std::string message) override {
            lines.push_back(std::string(field) + ": " + message);
        }
    } report;
    skin->CheckContract(report);
    EXPECT_EQ(report.lines, (std::vector<std::string>{"bones: no bone named 'Hand' for models/two.glb"}));
}

TEST_F(ModelTest, TheDrawListsFollowWhatIsEnabledOnActiveObjectsInSceneOrder) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A", parent->transform());
    GameObject* b = GameObject::Create("B");
    auto* ma = a->AddComponent<MeshRenderer>();
    auto* mb = b->AddComponent<MeshRenderer>();
    auto* cam = b->AddComponent<Camera>();
    RenderScene& lists = engine.Module<RenderScene>();
    EXPECT_EQ(lists.All<MeshRenderer>(), (std::vector<MeshRenderer*>{ma, mb}));
    EXPECT_EQ(lists.All<Camera>(), (std::vector<Camera*>{cam}));

    parent->SetActive(false);
    EXPECT_EQ(lists.All<MeshRenderer>(), (std::vector<MeshRenderer*>{mb}));
    mb->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(lists.All<MeshRenderer>(), (std::vector<MeshRenderer*>{ma}));
    mb->SetEnabled(true);
    // Moved ahead of the parent in the hierarchy: the lists follow the scene's order.
    b->transform()->SetParent(parent->transform(), false);
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(lists.All<MeshRenderer>(), (std::vector<MeshRenderer*>{mb, ma}));
    Destroy(b);
    engine.Tick(0.02);
    EXPECT_EQ(lists.All<MeshRenderer>(), (std::vector<MeshRenderer*>{ma}));
    EXPECT_TRUE(lists.All<Camera>().empty());
}

}  // namespace
}  // namespace krimble::test
