// Judging the typed code, each device's outcome, and the reveal of a cabinet's or case's content.

#include "puzzle/eastage.h"

#include "effects/rotate.h"
#include "platform/audio/audio.h"
#include "platform/audio/vibration.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture_2d.h"
#include "platform/tween/tween.h"
#include "progress/game_const.h"
#include "puzzle/spritess.h"

namespace krimble {
namespace {

// A model without child i is left as it is. Only the upper end is tested, so i must not be
// negative.
void ShowChild(GameObject* model, int i, bool active) {
    if (i < model->transform()->childCount()) model->transform()->GetChild(i)->gameObject->SetActive(active);
}

// Without a MeshRenderer or a material the old picture stays and the outcome carries on.
void SetScreen(GameObject* model, Texture2D* picture) {
    auto* mesh = model->GetComponent<MeshRenderer>();
    if (Material* m = mesh ? mesh->material() : nullptr) m->mainTexture = picture;
}

void Open(GameObject* model) {
    if (auto* a = model->GetComponent<Animator>()) a->SetBool("Open", true);
}

void CloseParts(GameObject* model) {
    if (auto* s = model->GetComponent<Spritess>()) s->CloseObj();
}

// The revealed object appears at the model's reveal point (child 1), turned to face the camera.
GameObject* Reveal(GameObject* model, GameObject* content) {
    // The reveal point is child 1, so the model needs at least two children. The null returned
    // here ends up in NewInstanceObje, which the later steps test, so the case still reaches
    // WinPanel.
    if (!content || model->transform()->childCount() < 2) {
        Log::Error("Eastage: {} has nothing to reveal or no reveal point", model->Path());
        return nullptr;
    }
    return Instantiate(content, model->transform()->GetChild(1)->position(), Euler(0.f, -90.f, 0.f));
}

}  // namespace

// Guards first, then the single verdict, then the outcome by mod and category. A wrong code goes
// straight to FailPanel. A right one wins at once on a phone, computer or bicycle, while a cabinet
// or case goes through KameraBackPos and KameraBackPos2 and reaches WinPanel after 1.5 + 0.25 + 1
// = 2.75 s.
void Eastage::PasswordControll() {
    GameObject* group = CurrentGroup();
    if (!group || !GameConst::instance || ChildIndex < 0 || ChildIndex >= group->transform()->childCount()) {
        Log::Error("Eastage: no model to judge the code on");
        return;
    }
    // One verdict per case: the code is judged once, however the judging is reached.
    if (verdictGiven_) return;
    // Set only after the guards above, so a call that finds no model does not use up the verdict.
    verdictGiven_ = true;

    GameObject* model = group->transform()->GetChild(ChildIndex)->gameObject;
    NowObj = model;
    // Compared as text, not as numbers: "012" does not match "12", and an extra digit makes the
    // code wrong.
    const bool right = EnteredPassword == ExpectedPassword();
    // Every device of the game opens on its right code: the chime and the lock's click together.
    if (right) {
        Audio::Play("code_right");
        Audio::Play("unlock");
    } else {
        Audio::Play("code_wrong");
        Vibration::Pulse(120, "wrong code");
    }

    if (GameConst::mod == MOD::CASE) {
        if (!right) {
            Log::Info("Kasa Sifresi Yanlıs");
            FailPanel();
            return;
        }
        Log::Info("Kasa Sifresi Dogru");
        NewInstanceObje = Reveal(model, GameConst::instance->CurrentCaseProblem().inCaseObject);
        Open(model);
        // Called by name, so the string must follow if the method is renamed. The delay leaves the
        // opened model in view before the camera moves.
        Invoke("KameraBackPos", 1.5f);
        ShowChild(model, 0, false);
        return;
    }

    // Any mod other than CASE is judged on the device record.
    const ProblemELECTRONIC record = GameConst::instance->CurrentElectronicProblem();
    switch (record.category) {
        case ELECTRONIC_CATEGORY::PHONE:
            if (!right) {
                Log::Info("False Password Telefon");
                FailPanel();
                return;
            }
            // A phone keeps its child 0 showing if it has no Spritess; the computer below hides it
            // either way.
            if (model->GetComponent<Spritess>()) {
                ShowChild(model, 0, false);
                CloseParts(model);
            }
            // An index without a picture skips the swap but still wins: with two PhoneSprites,
            // index 2 leaves the screen as it was.
            if (record.index >= 0 && record.index <= 2 && record.index < static_cast<int>(PhoneSprites.size()))
                SetScreen(model, PhoneSprites[static_cast<std::size_t>(record.index)]);
            Log::Info("True Password Telefon");
            WinPanel();
            return;
        case ELECTRONIC_CATEGORY::COMPUTER:
            if (!right) {
                Log::Info("Fail Password Bilgisayar");
                FailPanel();
                return;
            }
            if (!ComputerSprites.empty()) SetScreen(model, ComputerSprites[0]);
            ShowChild(model, 0, false);
            CloseParts(model);
            Log::Info("True Password Bilgisayar");
            WinPanel();
            return;
        case ELECTRONIC_CATEGORY::BICYCLE:
            if (!right) {
                Log::Info("Fail Password Bisiklet");
                FailPanel();
                return;
            }
            Log::Info("True Passwor Bisiklet");
            // Switched on here, whereas the phone, computer and case outcomes switch child 0 off.
            ShowChild(model, 0, true);
            Open(model);
            WinPanel();
            return;
        case ELECTRONIC_CATEGORY::CABINET:
            if (!right) {
                Log::Info("False Password Dolap");
                FailPanel();
                return;
            }
            CloseParts(model);
            // Uses the record copied above; WinPanel is not called here because the reveal steps
            // end in it.
            NewInstanceObje = Reveal(model, record.inCabinetObject);
            Invoke("KameraBackPos", 1.5f);
            Open(model);
            Log::Info("True Password Dolap");
            return;
    }
}

// Swaps the model for its content: NowObj shrinks to nothing while the clone grows and moves to
// the display point. Each part is skipped when its object is missing, but the next step is
// scheduled regardless.
void Eastage::KameraBackPos() {
    if (ByPoldCamera) {
        Transform* cam = ByPoldCamera->transform();
        // The target is relative to the camera's position at this moment, so a second run would
        // move it another 3 units.
        Tween::Move(cam, cam->position() + Vector3(0.f, 0.f, 3.f), 1.f);
    }
    if (NowObj) Tween::Scale(NowObj->transform(), 0.f, 0.6f);
    if (NewInstanceObje) {
        Tween::Scale(NewInstanceObje->transform(), 2.f, 0.4f);
        if (sonucObjeSergi) Tween::Move(NewInstanceObje->transform(), sonucObjeSergi->position(), 1.f);
    }
    // Fires while the tweens above are still running; the camera move has 0.75 s left.
    Invoke("KameraBackPos2", 0.25f);
}

// Like the step before, it goes on without a clone or a camera, so a failed reveal cannot keep the
// win from coming.
void Eastage::KameraBackPos2() {
    if (NewInstanceObje)
        if (auto* spin = NewInstanceObje->GetComponent<Rotate>()) spin->IsOnce = true;
    if (ByPoldCamera) {
        Transform* cam = ByPoldCamera->transform();
        Tween::PunchRotation(cam, Vector3(0.f, 0.f, 1.f), 1.f, 25, 7.f);
        if (cam->childCount() > 0) cam->GetChild(0)->gameObject->SetActive(true);
    }
    // Comes 1.25 s after KameraBackPos began, when its 1 s moves are over.
    Invoke("WinPanel", 1.f);
}

}  // namespace krimble
