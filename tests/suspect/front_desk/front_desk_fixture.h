/*
 * Builds the whole scene in code and gives tests direct pointers to the parts they check. SetUp
 * registers Build as a scene, loads it, connects the touch component and the suspect, and only
 * then runs the first frame. Build creates the objects, assigns them to the GameManager's fields
 * and keeps the ones of interest in members, which point into the scene loaded last. Tests then
 * call GameManager methods directly and let time pass through Advance, so tweens and delayed steps
 * move on in frames of 0.02 s.
 */
#pragma once
// A small front desk: shop and interrogation groups, a walking customer, handcuffs with shaking
// tweens, ropes on kinematic bodies, meters, marks, panels, the police and the alarm light,
// wired into one GameManager and ticked at fixed frame times.

#include "platform/core/core.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace krimble::test {

class FrontDeskTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        engine.RegisterScene("s", [&](Engine& e) { Build(e); });
        engine.LoadSceneNow("s");
        // The feather is all the front desk reads of the touch component.
        touch.tuyController = feather->transform();
        // Done after the load, because the feather exists only once Build has run. The static
        // pointer refers to a member of this fixture, so TearDown has to clear it before the
        // fixture is gone.
        TouchManager::instance = &touch;
        // Selects entry 0, the only one in the suspect's object and mesh arrays. Face reads
        // through myMesh, which Build does not set itself.
        suspect->SetMyRagdoll(0);
        engine.Tick(kFrame);
    }
    void TearDown() override { TouchManager::instance = nullptr; }

    /// The face the suspect shows now.
    const Texture* Face() const { return suspect->myMesh->materials()[0]->mainTexture; }

    void Advance(double seconds) {
        // Rounds to whole frames, so 0.22 s is 11 ticks even if the division lands slightly beside
        // it.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Tick(kFrame);
    }
    static GameObject* Make(Engine& e, const char* name, Transform* parent = nullptr, bool active = true) {
        GameObject* o = e.CreateObject(name, parent);
        o->SetActive(active);
        return o;
    }
    static SceneTween* AddTween(GameObject* o, const char* id, float toY) {
        auto* t = o->AddComponent<SceneTween>();
        t->id = id;
        t->property = "localPositionY";
        // The property is a single number, so only the first component carries the target,
        // although it is a height.
        t->to = {toY, 0, 0, 0};
        t->duration = 0.5f;
        t->loops = -1;
        t->loopType = LoopType::YOYO;
        return t;
    }
    // True only when both cuffs play, while Still is true only when neither does. With one playing
    // and one stopped both are false, so a test that checks the two together also catches a
    // half-stopped pair.
    bool Shaking() const {
        for (SceneTween* t : cuffTweens)
            if (!t->isPlaying()) return false;
        return true;
    }
    bool Still() const {
        for (SceneTween* t : cuffTweens)
            if (t->isPlaying()) return false;
        return true;
    }

    // SetUp may run again inside a test to start from a fresh scene (a table of cases).
    void Build(Engine& e) {
        // Build runs again whenever a test repeats SetUp. Without clearing, the lists would still
        // hold tweens and bodies of the scene before.
        cuffTweens.clear();
        ropeBodies.clear();
        GameObject* o = Make(e, "FrontDesk");
        gm = o->AddComponent<GameManager>();
        gm->dukkanParent = Make(e, "Shop");
        // Starts hidden while the shop is shown, so accepting the customer has to change both.
        gm->gidiklamaParent = Make(e, "Interrogation", nullptr, false);

        GameObject* customer = Make(e, "Customer");
        // The walk runs from z 6 to the stop at z 3 and on to the seat at (0.6, 0, 1.2). The stop
        // also carries a quarter turn, the rotation the customer must have before the second leg.
        customer->transform()->SetLocalPosition({0, 0, 6});
        walker = customer->AddComponent<Animator>();
        walker->parameters = {{"move", AnimatorParameterType::BOOL}, {"turnRight", AnimatorParameterType::TRIGGER}};
        gm->musteriAnimator = walker;
        GameObject* stop = Make(e, "Stop");
        stop->transform()->SetLocalPosition({0, 0, 3});
        stop->transform()->SetLocalRotation(Euler(0, 90, 0));
        gm->musteriDurmaPos = stop->transform();
        GameObject* seat = Make(e, "Seat");
        seat->transform()->SetLocalPosition({0.6f, 0, 1.2f});
        gm->koltukSonPos = seat->transform();
        gm->musteriDialog = Make(e, "Dialog", nullptr, false);

        gm->gamePanel = Make(e, "GamePanel");
        feather = Make(e, "Feather");

        GameObject* cuffs = Make(e, "Handcuffs");
        for (const char* n : {"Left", "Right"}) cuffTweens.push_back(AddTween(Make(e, n, cuffs->transform()), "shake", 0.05f));
        gm->kelepceParent = cuffs->transform();
        gm->kelepceParcalar = Make(e, "BrokenHandcuffs", nullptr, false)->transform();
        GameObject* ropes = Make(e, "Ropes");
        for (const char* n : {"Rope1", "Rope2"}) {
            auto* body = Make(e, n, ropes->transform())->AddComponent<Rigidbody>();
            // The ropes start held, so a body that is no longer kinematic shows that the escape
            // let it go.
            body->isKinematic = true;
            ropeBodies.push_back(body);
        }
        gm->ipParent = ropes->transform();

        GameObject* cam = Make(e, "MainCamera");
        // No GameManager field is given the camera, so the tag is what marks it as the main one.
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        GameObject* fail = Make(e, "FailPose");
        // Far from the camera's start and tilted by 20 degrees, so both the move and the turn to
        // the fail pose can be seen.
        fail->transform()->SetLocalPosition({20, 2.2f, -3});
        fail->transform()->SetLocalRotation(Euler(20, 0, 0));
        gm->cameraFailPos = fail->transform();

        GameObject* meter = Make(e, "Meter");
        gm->sliderYorulma = meter->AddComponent<Image>();
        gm->sliderYorulma->fillAmount = 0.f;
        // The GameManager receives only the texts, while the tests look at their parents: the
        // caption's box is switched on at the end of an interrogation and the code's box is
        // scaled. Both texts therefore need a parent of their own.
        captionBox = Make(e, "CaptionBox", nullptr, false);
        gm->sliderText = Make(e, "Caption", captionBox->transform())->AddComponent<Text>();
        codeBox = Make(e, "CodeBox");
        gm->sifreText = Make(e, "Code", codeBox->transform())->AddComponent<Text>();

        gm->confetti = Make(e, "Confetti")->AddComponent<ParticleSystem>();
        // Must not start by itself, or a playing system would not prove that the front desk
        // started it.
        gm->confetti->playOnAwake = false;
        gm->PanelComplete = Make(e, "Won", nullptr, false);
        gm->PanelGameOver = Make(e, "Lost", nullptr, false);
        GameObject* police = Make(e, "Police", nullptr, false);
        gm->police = police->AddComponent<Animator>();
        GameObject* alarm = Make(e, "Alarm");
        // Both tweens sit on one object and pull it in opposite directions; their ids tell them
        // apart. Which of them plays is how the tests read the alarm's outcome.
        green = AddTween(alarm, "yesil", 1.f);
        red = AddTween(alarm, "kirmizi", -1.f);
        gm->alarmMesh = alarm->transform();
        gm->sifreDogru = Make(e, "Right", nullptr, false);
        gm->sifreYanlis = Make(e, "Wrong", nullptr, false);
        // The suspect, for the faces the front desk asks for.
        GameObject* rig = Make(e, "Suspect");
        auto* face = rig->AddComponent<SkinnedMeshRenderer>();
        // The material starts without a texture, so a face appears on it only when one is set.
        face->SetSharedMaterial(&faceMaterial);
        suspect = Make(e, "Ragdoll")->AddComponent<RagdollManager>();
        suspect->myRagdollObjects = {rig};
        suspect->myMeshArray = {face};
        suspect->spriteIsNormal = &normalFace;
        suspect->spriteIsKorktu = &scaredFace;
        suspect->spriteIsAgliyor = &cryingFace;

        // Set here so the tests do not depend on the component's defaults; the keypad and code
        // tests count on these four digits.
        gm->sifre = "5827";
        gm->sifreSon = "____";
    }

    // Members are destroyed in reverse order, so the textures and the material, declared before
    // the engine, outlive the scene objects that point at them. Moving them below the engine would
    // break that.
    Texture2D normalFace{1, 1}, scaredFace{1, 1}, cryingFace{1, 1};
    Material faceMaterial{"face"};
    Engine engine;
    TouchManager touch;
    RagdollManager* suspect = nullptr;
    GameManager* gm = nullptr;
    Animator* walker = nullptr;
    GameObject* feather = nullptr;
    std::vector<SceneTween*> cuffTweens;
    std::vector<Rigidbody*> ropeBodies;
    Camera* camera = nullptr;
    GameObject* captionBox = nullptr;
    GameObject* codeBox = nullptr;
    SceneTween* green = nullptr;
    SceneTween* red = nullptr;
};

// Compares each axis on its own, so a failure names the coordinate that is off.
inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace krimble::test
