/*
 * Builds a fresh puzzle scene for each test and drives it in fixed steps of 0.02 s. Load builds
 * the scene, sets the kind of case and fetches the stage; Open then starts the stage, and only
 * after that do Type and Tap send presses through the pointer functions. Results come back through
 * the stage's fields, the captured log and the counts in the store. The store, the log and the
 * instance slots are shared by the whole process, so SetUp resets the process state, the log and
 * the store before anything is built.
 */
#pragma once
// A puzzle stage built in code: one model per device group and one locked case, each with a text
// display (child 0), a reveal point (child 1) and keys 0 to 9 in a row on layer 10; enter buttons
// on the phone and the cabinet; the two cameras (both tagged MainCamera, the puzzle one hidden);
// three answer pictures on a canvas; a bare case controller whose WIN and FAIL count the verdict
// in the store. Keys are pressed by pointer at their projection through the main camera.

#include "caseflow/krimble_manager.h"
#include "effects/rotate.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture_2d.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progress/game_const.h"
#include "puzzle/button_value.h"
#include "puzzle/eastage.h"
#include "puzzle/key.h"
#include "puzzle/spritess.h"
#include "pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace krimble::test {

// Base of the puzzle tests, which reach the scene by object path and let time pass only through
// Frame and Advance.
class StageTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr int kKeyLayer = 10;
    static inline const Color kKeyColor{0.5f, 0.5f, 0.5f, 1.f};

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        // Class-wide fields start afresh, and the empty store installed next brings Wins and
        // Verdicts back to 0.
        Process::Relaunch();
        KeyValueStore::SetDefault(KeyValueStore());
        // A fixed seed makes random picks, such as a phone's wallpaper, the same on each run.
        Random::InitState(1);
        for (int i = 0; i < 6; ++i) textures.push_back(std::make_unique<Texture2D>(4, 4));
        // The sprites share one texture and are told apart by address alone. The textures must
        // exist first.
        for (int i = 0; i < 3; ++i) sprites.push_back(std::make_unique<Sprite>(textures[0].get()));
    }
    void TearDown() override { Process::Relaunch(); }

    Texture2D* Tex(int i) const { return textures[static_cast<std::size_t>(i)].get(); }

    /// The case in play: a device of `category` or, with `mod` CASE or SELECT, that kind; the
    /// code is 472 and the right picture is number 1.
    void Load(MOD mod, ELECTRONIC_CATEGORY category = ELECTRONIC_CATEGORY::COMPUTER, int phoneIndex = 0) {
        // Copies the category and the index into the builder, and takes `this` because Build fills
        // members of the fixture.
        engine.RegisterScene("stage", [=, this](Engine& e) { Build(e, category, phoneIndex); });
        ASSERT_TRUE(engine.LoadSceneNow("stage"));
        GameConst::mod = mod;
        // The bare case controller is reached as the game reaches it, through its slot.
        KrimbleManager::instance = At("/Case")->GetComponent<KrimbleManager>();
        // Read from the slot rather than from stageObject, so a stage that has not registered
        // itself is caught here. A failed ASSERT leaves only Load, not the test that called it.
        stage = Eastage::instance;
        ASSERT_NE(stage, nullptr);
        // Gives the new scene one frame before the test acts on it.
        Frame();
    }

    /// Sets the stage up and, for a device, waits out the fly-in until keys are taken.
    void Open() {
        stage->ModController();
        // The fly-in takes 1.2 + 0.5 + 1 + 0.4 = 3.1 s, so 3.2 s leaves five frames to spare.
        if (GameConst::mod == MOD::ELECTRONIC) Advance(3.2);
    }

    // Each group holds a single model. It is found while hidden too, and some tests rely on that
    // to show it themselves. `group` must name a child of /Devices.
    GameObject* Model(const char* group) const { return At(std::string("/Devices/") + group)->transform()->GetChild(0)->gameObject; }
    GameObject* KeyOf(GameObject* model, int digit) const {
        // AddKeys creates the keys from 0 to 9 in order, so the child index is the digit.
        return model->transform()->Find("Keys")->GetChild(digit)->gameObject;
    }
    /// A tap at the object's projection through the main camera: press, a frame, release.
    void Tap(GameObject* o) {
        // Looked up for each tap, since the stage switches between two cameras that share the
        // MainCamera tag and a kept pointer could project through the hidden one.
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Vector3 p = cam->WorldToScreenPoint(o->transform()->position());
        TapScreen({p.x, p.y});
    }
    void TapScreen(const Vector2& p) {
        // The press and the release each get a frame, so one tap costs 0.04 s of game time and
        // typing a three-digit code 0.12 s. Tests with tight timing have to allow for this.
        PointerDown(engine, p);
        Frame();
        PointerUp(engine);
        Frame();
    }
    void Type(GameObject* model, const std::string& digits) {
        // Takes the characters 0 to 9 only; the difference from '0' is used as a child index
        // without a check.
        for (char d : digits) Tap(KeyOf(model, d - '0'));
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Rounds to whole frames, because a quotient such as 0.42 / 0.02 may come out just under 21
    // and truncation would lose a frame.
    void Advance(double seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }
    GameObject* At(const std::string& path) const { return engine.FindByPath(path); }
    static int Lines(const std::string& text) {
        int n = 0;
        // Compares the whole text and ignores the level, over what has been captured since SetUp
        // cleared the log.
        for (const LogLine& l : Log::Captured()) n += l.text == text ? 1 : 0;
        return n;
    }
    /// Verdicts as the case controller counts them: a win raises level, every verdict toplamOyun.
    static int Wins() { return GameConst::level; }
    // Verdicts minus Wins is the number of fails.
    static int Verdicts() { return GameConst::toplamOyun; }

    Engine engine;
    Eastage* stage = nullptr;
    // The fixture owns these and lends raw pointers to the scene. Each object has its own
    // allocation, so those pointers stay valid when a vector grows.
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<std::unique_ptr<Material>> materials;
    // The template for what a cabinet or a case reveals; tests compare the revealed instance with
    // it.
    GameObject* content = nullptr;

private:
    static GameObject* Make(Engine& e, const char* name, Transform* parent, const Vector3& at = {0, 0, 0}) {
        GameObject* o = e.CreateObject(name, parent);
        // The position is relative to the parent; with a null parent it is the world position.
        o->transform()->SetLocalPosition(at);
        return o;
    }

    // Returns a new material each time, so that tinting one key does not colour its neighbours.
    Material* NewMaterial(const Color& c = Color::White()) {
        materials.push_back(std::make_unique<Material>());
        materials.back()->color = c;
        return materials.back().get();
    }

    void AddKeys(Engine& e, GameObject* model, bool phone) {
        GameObject* keys = Make(e, "Keys", model->transform(), {0, -0.1f, -0.02f});
        keys->transform()->SetLocalScale(Vector3(0.03f));
        for (int d = 0; d < 10; ++d) {
            // Centres the row on the model: key 0 sits at -4.5 * 1.2 = -5.4 and key 9 at 5.4,
            // which the scale of 0.03 turns into -0.162 and 0.162.
            GameObject* k = Make(e, ("Key" + std::to_string(d)).c_str(), keys->transform(), {(d - 4.5f) * 1.2f, 0, 0});
            k->layer = kKeyLayer;
            k->AddComponent<BoxCollider>();
            if (phone) k->AddComponent<SpriteRenderer>()->color = kKeyColor;
            // A phone key's mesh must stay untouched by its flash.
            k->AddComponent<MeshRenderer>()->sharedMaterials = {NewMaterial(phone ? Color::White() : kKeyColor)};
            auto* key = k->AddComponent<Key>();
            key->NumberValue = d;
            key->Phonee = phone;
        }
    }

    GameObject* Device(Engine& e, const char* name, Transform* group, bool phone, const char* enterTag, bool opens) {
        GameObject* m = Make(e, name, group);
        // Hidden before its parts are added, so their fields are set before the model is first
        // shown.
        m->SetActive(false);
        // The creation order fixes the child indices. The display must come first and the reveal
        // point second, since both are fetched by index and not by name.
        Make(e, "Display", m->transform(), {0, 0.1f, -0.02f})->AddComponent<TextMesh>();
        Make(e, "RevealPoint", m->transform(), {0, 0, 0.1f});
        AddKeys(e, m, phone);
        // A null tag means a device without an enter button, which is judged by the timer.
        if (enterTag) {
            GameObject* enter = Make(e, "Enter", m->transform(), {0, -0.2f, -0.02f});
            enter->transform()->SetLocalScale(Vector3(1.f));
            enter->tag = enterTag;
            enter->layer = kKeyLayer;
            enter->AddComponent<BoxCollider>()->size = {0.05f, 0.05f, 0.05f};
        }
        if (opens) m->AddComponent<Animator>()->parameters = {{"Open", AnimatorParameterType::BOOL}};
        return m;
    }

    void Build(Engine& e, ELECTRONIC_CATEGORY category, int phoneIndex) {
        // The inactive parent keeps the content template out of the running scene.
        GameObject* templates = Make(e, "Templates", nullptr);
        templates->SetActive(false);
        content = Make(e, "Content", templates->transform());
        content->AddComponent<Rotate>()->Money = true;

        auto* gc = Make(e, "Progress", nullptr)->AddComponent<GameConst>();
        // The three lists get one problem each whatever the test plays, and GameConst::mod decides
        // which of them is used.
        ProblemELECTRONIC device;
        device.password = "472";
        device.category = category;
        device.index = phoneIndex;
        device.inCabinetObject = content;
        ProblemCASE safe;
        safe.password = "472";
        safe.inCaseObject = content;
        ProblemSELECT question;
        question.answerIndex = 1;
        for (auto& s : sprites) question.spriteArray.push_back(s.get());
        gc->listElectronicProblems = {device};
        gc->listCaseProblems = {safe};
        gc->listSelectProblems = {question};

        Make(e, "Case", nullptr)->AddComponent<KrimbleManager>();

        GameObject* main = Make(e, "MainCamera", nullptr, {0, 0.3f, -2.f});
        main->tag = "MainCamera";
        // The two cameras have different fields of view, 70 and 50, so a test can tell from the
        // number which one it is looking at.
        main->AddComponent<Camera>()->fieldOfView = 70.f;
        GameObject* puzzle = Make(e, "PuzzleCamera", nullptr, {0, 0, -0.8f});
        puzzle->tag = "MainCamera";
        puzzle->AddComponent<Camera>()->fieldOfView = 50.f;
        // Has to stay the first child of the puzzle camera, because tests fetch it by index 0.
        Make(e, "Sparkle", puzzle->transform(), {0, 0, 1})->SetActive(false);
        puzzle->SetActive(false);

        GameObject* devices = Make(e, "Devices", nullptr);
        GameObject* phones = Make(e, "Phones", devices->transform());
        GameObject* computers = Make(e, "Computers", devices->transform());
        GameObject* bicycles = Make(e, "Bicycles", devices->transform());
        GameObject* cabinets = Make(e, "Cabinets", devices->transform());
        GameObject* cases = Make(e, "Cases", devices->transform());

        GameObject* p = Device(e, "Phone", phones->transform(), true, "EnterButtonPhone", false);
        // This mesh is the phone's screen, apart from those of its keys. The wallpaper and the
        // unlocked picture both appear as its main texture.
        auto* screen = p->AddComponent<MeshRenderer>();
        screen->sharedMaterials = {NewMaterial()};
        auto* wall = p->AddComponent<Spritess>();
        wall->Phone = true;
        wall->BackGrounds = {Tex(4), Tex(5)};
        wall->CloseObjes = {p->transform()->Find("Keys")->gameObject};
        GameObject* c = Device(e, "Computer", computers->transform(), false, nullptr, false);
        c->AddComponent<MeshRenderer>()->sharedMaterials = {NewMaterial()};
        Device(e, "Lock", bicycles->transform(), false, nullptr, true);
        Device(e, "Cabinet", cabinets->transform(), false, "EnterButton", true);
        Device(e, "Safe", cases->transform(), false, nullptr, true);

        GameObject* canvas = Make(e, "Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        GameObject* icons = Make(e, "Icons", canvas->transform());
        icons->AddComponent<RectTransform>()->sizeDelta = {1080, 600};
        icons->SetActive(false);

        stageObject = Make(e, "Stage", nullptr);
        auto* s = stageObject->AddComponent<Eastage>();
        s->ElectronikObjParent = devices;
        s->PhoneParent = phones;
        s->ComputerParent = computers;
        s->BicycleParent = bicycles;
        s->CabineParent = cabinets;
        s->CaseObj = cases;
        s->IconsParent = icons;
        for (int i = 0; i < 3; ++i) {
            GameObject* slot = Make(e, ("Answer" + std::to_string(i)).c_str(), icons->transform());
            auto* rt = slot->AddComponent<RectTransform>();
            // The slots stand at -300, 0 and 300. At a width of 250 they leave gaps of 50, so a
            // tap at a picture's centre meets no other.
            rt->anchoredPosition = {(i - 1) * 300.f, 0};
            rt->sizeDelta = {250, 250};
            GameObject* picture = Make(e, "Picture", slot->transform());
            picture->AddComponent<RectTransform>()->sizeDelta = {250, 250};
            // Added in slot order, so entry i is the picture that receives sprite i of the
            // question.
            s->ReplyIcons.push_back(picture->AddComponent<Image>());
            picture->AddComponent<ButtonValue>();
            for (const char* mark : {"Right", "Wrong"}) {
                GameObject* o = Make(e, mark, slot->transform());
                o->AddComponent<RectTransform>();
                o->SetActive(false);
            }
        }
        // The six textures are shared out without overlap: 0 to 2 are unlocked phone screens, 3 is
        // the desktop, and 4 and 5 are wallpapers. A texture found on a mesh therefore tells which
        // state set it.
        s->PhoneSprites = {Tex(0), Tex(1), Tex(2)};
        s->ComputerSprites = {Tex(3)};
        s->ByVeskCamera = main->GetComponent<Camera>();
        s->ByPoldCamera = puzzle->GetComponent<Camera>();
        s->startPos = Make(e, "FlyInFrom", nullptr, {0, 1, 0})->transform();
        s->sonucObjeSergi = Make(e, "Showcase", nullptr, {0, 0, 3})->transform();
        s->spawnParticle = Make(e, "Spawn", nullptr)->AddComponent<ParticleSystem>();
        s->spawnParticle->playOnAwake = false;
        // A bit mask, not a layer number: layer 10 becomes 1 << 10 = 1024. It must match the layer
        // given to the keys and enter buttons.
        s->ButtonValueLayer = 1 << kKeyLayer;
    }

protected:
    GameObject* stageObject = nullptr;
};

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    // The tolerance bounds the distance between the points, not each axis, and a distance equal to
    // it passes. A NaN coordinate makes the comparison false and so counts as a failure.
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

}  // namespace krimble::test
