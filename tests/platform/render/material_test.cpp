// Materials: renderer copies are independent; assets by name from the registry and scenes.

#include "render_fixture.h"

#include "platform/core/codec.h"
#include "platform/render/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"

#include <filesystem>
#include <fstream>

namespace krimble::test {
namespace {

// Exercises how renderers share or copy materials, and how assets are found by name in a scene, in
// the registry and in files. Each test starts with an emptied registry holding one material,
// "skin"; the registry owns it and the fixture keeps a bare pointer for comparing addresses. Tests
// that need files build a folder tree under the temporary directory, make it the asset root, look
// names up, then put the root back to "assets" and delete the tree. Refusals are checked through
// returned nulls and through the exact problems or log lines they leave.
class MaterialTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Assets is reached through static calls, so what one test registers would still answer by
        // name in the next.
        Assets::Clear();
        auto m = std::make_unique<Material>("skin");
        m->color = {0.9f, 0.7f, 0.6f, 1};
        skin = Assets::Add(std::move(m));
    }
    void TearDown() override { Assets::Clear(); }
    Material* skin = nullptr;
};

TEST_F(MaterialTest, RendererCopiesAreIndependent) {
    auto* a = object->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("Other")->AddComponent<SkinnedMeshRenderer>();
    // The same material fills two slots with an empty one between, which shows that copying goes
    // by slot and not by distinct material, and that an empty slot stays empty.
    a->sharedMaterials = {skin, nullptr, skin};
    b->SetSharedMaterial(skin);

    // Asking for material() swaps slot 0 from the shared material to a private copy, so a second
    // call must return the same pointer. Were it to copy again, the red set below would be lost.
    Material* own = a->material();
    ASSERT_NE(own, skin);
    EXPECT_EQ(a->material(), own) << "copied once";
    own->color = Color::Red();
    EXPECT_EQ(skin->color, Color(0.9f, 0.7f, 0.6f, 1));
    EXPECT_EQ(b->sharedMaterial(), skin);
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer now draws with its copy";
    // Asking for the whole list copies the slots the first call left alone: slot 2 still pointed
    // at skin and now gets a copy of its own, with skin's colour and not the red of slot 0.
    const auto& all = a->materials();
    EXPECT_EQ(all[1], nullptr);
    EXPECT_NE(all[2], own) << "each slot gets its own copy";
    EXPECT_EQ(all[2]->color, skin->color);

    // A clone gets copies of its original's copies, not pointers to them.
    GameObject* clone = Instantiate(object);
    // Slot 0 was red when the object was cloned, so the clone's copy starts red. Turning it green
    // must leave the original's copy red, which a shared pointer would not.
    auto* c = clone->GetComponent<MeshRenderer>();
    ASSERT_NE(c->sharedMaterial(), own);
    EXPECT_EQ(c->sharedMaterial()->color, Color::Red());
    c->sharedMaterial()->color = Color::Green();
    EXPECT_EQ(own->color, Color::Red());
}

TEST_F(MaterialTest, SceneFieldsNameAssetsThroughTheSceneThenTheRegistry) {
    auto* r = object->AddComponent<MeshRenderer>();
    FieldWriter w;
    // The writer has no asset set yet, so its ResolveAsset returns null and "skin" is found in the
    // registry. A JSON null is a valid entry that makes an empty slot, not a problem.
    w.Write(*r, Json::parse(R"({"mesh": "sphere", "materials": ["skin", null]})"));
    EXPECT_TRUE(w.problems.empty());
    EXPECT_EQ(r->mesh, "sphere");
    ASSERT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_EQ(r->sharedMaterials[0], skin);
    EXPECT_EQ(r->sharedMaterials[1], nullptr);

    // It has the same name as the registered material but another address, so comparing pointers
    // tells which of the two the lookup chose.
    Material sceneOwn("skin");
    w.assetKind = "material";
    w.assetName = "skin";
    w.asset = &sceneOwn;
    w.Write(*r, Json::parse(R"({"materials": ["skin"]})"));
    EXPECT_EQ(r->sharedMaterials[0], &sceneOwn) << "the scene's own assets come first";

    // Both entries fail, each for its own reason: an unknown name and a value of the wrong type.
    // Problems pile up over the writer's life, and the count of 2 holds because the earlier writes
    // added none.
    w.Write(*r, Json::parse(R"({"materials": ["glass", 3]})"));
    ASSERT_EQ(w.problems.size(), 2u);
    EXPECT_EQ(w.problems[0].field, "materials[0]");
    EXPECT_EQ(w.problems[0].message, "no material named 'glass'");
    EXPECT_EQ(w.problems[1].message, "expected the name of a material, got int");

    Reflect read;
    r->Describe(read);
    // Reading turns pointers back into names: slot 0 still holds the scene's own material, and
    // slot 1 is empty and reads as null.
    EXPECT_EQ(read.FindField("materials")->Read(), Json::parse(R"(["skin", null])")) << "bad entries keep their old value";
}

TEST_F(MaterialTest, FilesUnderTheAssetRootLoadOnFirstUse) {
    const auto root = std::filesystem::temp_directory_path() / "krimble_material_test";
    std::filesystem::create_directories(root / "materials");
    std::filesystem::create_directories(root / "textures" / "faces");
    {
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before anything loads it.
        std::ofstream(root / "materials" / "glass.json") << R"({"shader": "transparent", "color": [1, 1, 1, 0.25],
                                                               "mainTexture": "faces/laugh"})";
    }
    Texture2D face(2, 2);
    face.SetPixel(0, 0, Color::Red());
    ASSERT_TRUE(face.SavePng((root / "textures" / "faces" / "laugh.png").string()));
    Assets::SetRoot(root.string());

    // Loading the material also resolves its mainTexture by name. The texture asked for below must
    // be that same object, so a name stands for one texture however it is reached.
    Material* glass = Assets::Material("glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->shader, "transparent");
    EXPECT_FLOAT_EQ(glass->color.a, 0.25f);
    Texture2D* laugh = Assets::Texture("faces/laugh");
    ASSERT_NE(laugh, nullptr);
    EXPECT_EQ(glass->mainTexture, laugh);
    EXPECT_EQ(laugh->name, "faces/laugh");
    EXPECT_EQ(laugh->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    // No sprite file exists: the sprite is made from the texture of that name, and its rect spans
    // the whole 2 x 2 picture.
    Sprite* sprite = Assets::Sprite("faces/laugh");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, laugh);
    EXPECT_EQ(sprite->rect, Vector4(0, 0, 2, 2));

    // Earlier lines are dropped so that the count covers just the two failed lookups. The second
    // adds no line because the miss is remembered.
    Log::ClearCapture();
    EXPECT_EQ(Assets::Texture("faces/cry"), nullptr);
    EXPECT_EQ(Assets::Texture("faces/cry"), nullptr);
    ASSERT_EQ(Log::Captured().size(), 1u) << "one line per missing name";
    EXPECT_NE(Log::Captured()[0].text.find("no texture named 'faces/cry'"), std::string::npos);

    auto* sr = object->AddComponent<SpriteRenderer>();
    FieldWriter w;
    w.Write(*sr, Json::parse(R"({"sprite": "faces/laugh", "color": "#00FF0080", "flipX": true})"));
    EXPECT_TRUE(w.problems.empty());
    EXPECT_EQ(sr->sprite, sprite);
    EXPECT_TRUE(sr->flipX);

    // TearDown empties the registry but leaves the root alone, so the test has to restore it
    // before its folder goes.
    Assets::SetRoot("assets");
    std::filesystem::remove_all(root);
}

TEST_F(MaterialTest, AssetNamesStayInsideTheAssetsFolder) {
    // The scene names assets: a name must not reach a file elsewhere (the user's settings read as
    // a material would have their keys printed as its problems).
    const auto top = std::filesystem::temp_directory_path() / "krimble_material_confine";
    std::filesystem::create_directories(top / "assets" / "materials");
    std::filesystem::create_directories(top / "data");
    // The file exists and is valid JSON, so a null result below cannot be put down to a missing or
    // broken file.
    std::ofstream(top / "data" / "settings.json") << R"({"ad_sdk_key": "secret"})";
    // Through this link "data/settings" has no dots and looks as if it lay inside the materials
    // folder, while the file it reaches is outside. Checking the text of the name alone would let
    // it pass.
    std::filesystem::create_symlink(top / "data", top / "assets" / "materials" / "data");
    Assets::SetRoot((top / "assets").string());

    auto* r = object->AddComponent<MeshRenderer>();
    FieldWriter w;
    // Counted from assets/materials, the two steps up lead to the top folder and then down to
    // data/settings, a file that is there. The second name is absolute and would ignore the root
    // altogether.
    w.Write(*r, Json::parse(R"({"materials": ["../../data/settings", "/etc/passwd"]})"));
    ASSERT_EQ(w.problems.size(), 2u);
    EXPECT_EQ(w.problems[0].message, "'../../data/settings' leads outside the assets folder");
    EXPECT_EQ(w.problems[1].message, "'/etc/passwd' leads outside the assets folder");

    Log::ClearCapture();
    EXPECT_EQ(Assets::Material("data/settings"), nullptr) << "a link out of the folder is not followed";
    EXPECT_EQ(Assets::Material("../../data/settings"), nullptr);
    std::vector<std::string> lines;
    for (const LogLine& l : Log::Captured()) lines.push_back(l.text);
    // The full list is compared, so a line about the contents of the settings file would fail the
    // test as surely as a missing refusal.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "material 'data/settings': the name leads outside the assets folder; refused",
                         "material '../../data/settings': the name leads outside the assets folder; refused"}));
    Assets::SetRoot("assets");
    std::filesystem::remove_all(top);
}

}  // namespace
}  // namespace krimble::test

namespace krimble::test {
namespace {

// The sprite manifest gives sprites made from files their 9-slice insets; what it cannot use is
// one line each and leaves the sprite whole.
TEST_F(MaterialTest, TheSpriteManifestSlicesSpritesMadeFromFiles) {
    const auto root = std::filesystem::temp_directory_path() / "krimble_sprite_manifest";
    std::filesystem::create_directories(root / "textures" / "ui");
    // Each picture is 64 x 32, the size that the insets in the manifest are measured against.
    for (const char* name : {"kitpanel", "kitbutton", "kittiny", "kitbad", "kitplain"})
        ASSERT_TRUE(Texture2D(64, 32).SavePng((root / "textures" / "ui" / (std::string(name) + ".png")).string()));
    // Entries are numbered from 0 in the log, so "kit"[2] is kitbad and "kit"[3] is the one
    // without a sprite name. The "about" text is no list and is passed over without a line.
    std::ofstream(root / "textures" / "ui" / "kit.json") << R"({
      "about": "lists of pictures; only entries with a slice matter",
      "kit": [
        {"sprite": "ui/kitpanel", "slice": {"left": 10, "top": 4, "right": 12, "bottom": 6}},
        {"sprite": "ui/kittiny", "slice": {"left": 40, "top": 4, "right": 40, "bottom": 4}},
        {"sprite": "ui/kitbad", "slice": {"left": -1, "top": 4, "right": 2.5, "bottom": 4}},
        {"slice": {"left": 1, "top": 1, "right": 1, "bottom": 1}},
        {"sprite": "ui/kitplain", "use": "no slice: drawn whole"}
      ],
      "icons": [{"sprite": "ui/kitbutton", "slice": {"left": 8, "top": 8, "right": 8, "bottom": 16}}]
    })";
    Assets::SetRoot(root.string());
    Log::ClearCapture();

    // The border's order differs from the file's: kitpanel's left 10, top 4, right 12, bottom 6
    // becomes {10, 6, 12, 4}. Mixing up top and bottom would show, as they differ in both sliced
    // sprites.
    struct Case {
        const char* sprite;
        Vector4 border;  // left, bottom, right, top
    } cases[] = {
        {"ui/kitpanel", {10, 6, 12, 4}},   // the file's top inset is the sprite's top
        {"ui/kitbutton", {8, 16, 8, 8}},   // any list of the manifest
        {"ui/kittiny", {0, 0, 0, 0}},      // 80 pixels of insets across a 64-pixel picture
        {"ui/kitbad", {0, 0, 0, 0}},
        {"ui/kitplain", {0, 0, 0, 0}},
    };
    // A refused slice costs the sprite its border, not its existence, so a null here is a failure
    // even for the bad entries.
    for (const Case& c : cases) {
        const Sprite* s = Assets::Sprite(c.sprite);
        ASSERT_NE(s, nullptr) << c.sprite;
        EXPECT_EQ(s->border, c.border) << c.sprite;
    }
    std::vector<std::string> lines;
    for (const LogLine& l : Log::Captured()) lines.push_back(l.text);
    const std::string manifest = "sprite manifest " + (root / "textures" / "ui" / "kit.json").string() + ": ";
    // The order matters: malformed entries are reported before kittiny, although kittiny stands
    // ahead of them in the list. Its insets are well formed, and only a comparison with the
    // picture shows that 40 + 40 is more than 64.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         manifest + "\"kit\"[2]: \"slice\" needs left, top, right and bottom, whole pixels of 0 or more",
                         manifest + "\"kit\"[3]: a slice needs the sprite's name in \"sprite\"",
                         "sprite manifest: the slice of 'ui/kittiny' is wider or taller than its 64 x 32 picture; drawn unsliced"}));

    // A manifest that is not JSON slices nothing, with one line.
    std::ofstream(root / "textures" / "ui" / "kit.json") << "{\"kit\": [";
    // Without emptying the registry, sprites already made with the first manifest's borders could
    // answer the lookups below.
    Assets::Clear();
    Assets::SetRoot(root.string());
    Log::ClearCapture();
    EXPECT_EQ(Assets::Sprite("ui/kitpanel")->border, Vector4(0, 0, 0, 0));
    EXPECT_EQ(Assets::Sprite("ui/kitbutton")->border, Vector4(0, 0, 0, 0));
    // Two sprites were asked for, yet the unreadable manifest is reported once.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_NE(Log::Captured()[0].text.find(manifest + "not valid JSON"), std::string::npos) << Log::Captured()[0].text;

    Assets::Clear();
    Assets::SetRoot("assets");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace krimble::test
