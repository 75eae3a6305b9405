// Setting the stage up for the current case kind, and a device model's fly-in.

#include "puzzle/eastage.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/manager_slot.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "progress/game_const.h"
#include "puzzle/button_value.h"
#include "suspect/ragdoll_manager.h"

namespace krimble {
namespace {

// Does nothing without a RagdollManager, so the fly-in can run in a scene that has no suspect.
void SetFace(const char* key) {
    if (RagdollManager::instance) RagdollManager::instance->SetTexture(key);
}

}  // namespace

void Eastage::Awake() {
    PublishSlot(instance, *this);
    // KeyPress increments before it indexes, so -1 makes the first digit index 0.
    stringValue = -1;
}

void Eastage::OnDestroy() {
    ClearSlot(instance, *this);
}

// Returns null for a picture question or when the catalogue is absent; ModController treats that
// like a group without models.
GameObject* Eastage::CurrentGroup() const {
    if (GameConst::mod == MOD::CASE) return CaseObj;
    if (GameConst::mod != MOD::ELECTRONIC || !GameConst::instance) return nullptr;
    switch (GameConst::instance->CurrentElectronicProblem().category) {
        case ELECTRONIC_CATEGORY::PHONE: return PhoneParent;
        case ELECTRONIC_CATEGORY::COMPUTER: return ComputerParent;
        case ELECTRONIC_CATEGORY::BICYCLE: return BicycleParent;
        case ELECTRONIC_CATEGORY::CABINET: return CabineParent;
    }
    return nullptr;
}

// Any mode other than CASE reads the electronic record, so callers have to check the mode first,
// as KeyPress does.
std::string Eastage::ExpectedPassword() const {
    if (!GameConst::instance) return {};
    if (GameConst::mod == MOD::CASE) return GameConst::instance->CurrentCaseProblem().password;
    return GameConst::instance->CurrentElectronicProblem().password;
}

void Eastage::ModController() {
    // Hides the children of the parent first, so that a group shown earlier does not stay beside
    // the new one.
    if (ElectronikObjParent)
        for (Transform* child : ElectronikObjParent->transform()->children()) child->gameObject->SetActive(false);
    Log::Error("AAAA__{}", EnumName(GameConst::mod));

    if (GameConst::mod == MOD::SELECT) {
        if (!IconsParent || !GameConst::instance) {
            Log::Error("Eastage: a question needs IconsParent and the catalogue");
            return;
        }
        IconsParent->SetActive(true);
        const ProblemSELECT record = GameConst::instance->CurrentSelectProblem();
        // Stops at the shorter list: four icons and three sprites fill the first three icons and
        // leave the fourth as it was.
        for (std::size_t i = 0; i < ReplyIcons.size() && i < record.spriteArray.size(); ++i)
            if (ReplyIcons[i]) ReplyIcons[i]->sprite = record.spriteArray[i];
        const int answer = record.answerIndex;
        // The range test guards the index on both sides, since answerIndex comes from the record
        // and may be negative or too large.
        ButtonValue* right = answer >= 0 && answer < static_cast<int>(ReplyIcons.size()) && ReplyIcons[answer]
                                 ? ReplyIcons[static_cast<std::size_t>(answer)]->GetComponent<ButtonValue>()
                                 : nullptr;
        // SelectModButtonController reads this flag to tell the right picture from the others.
        if (right) right->Isvalue = true;
        else Log::Error("Eastage: no answer picture {} with a ButtonValue", answer);
        // A picture question needs neither keys nor a model, so it leaves before IsOnce is
        // touched.
        return;
    }

    // A locked case takes keys at once, during its fly-in; a device only once it has landed.
    if (GameConst::mod == MOD::CASE) IsOnce = true;
    GameObject* group = CurrentGroup();
    // An empty group must stop here, because the draw below would have no child to choose from.
    if (!group || group->transform()->childCount() == 0) {
        Log::Error("Eastage: no model to show for this case");
        return;
    }
    group->SetActive(true);
    ChildIndex = Random::Range(0, group->transform()->childCount());
    GameObject* model = group->transform()->GetChild(ChildIndex)->gameObject;
    StartSequence(MoveObject(model));
    // The display is found now rather than after the fly-in, since a case already accepts digits
    // while its model is on the way.
    Transform* display = model->transform()->childCount() > 0 ? model->transform()->GetChild(0) : nullptr;
    EnteredText = display ? display->gameObject->GetComponent<TextMesh>() : nullptr;
    if (!EnteredText) Log::Error("Eastage: {} has no text display on child 0", model->Path());
}

// Plays the fly-in as one timed sequence. The camera starts moving at 1.2 s, the face returns to
// normal at 1.7 s, and the model appears at 2.7 s. It lands 0.4 s later, at about 3.1 s, when
// PosTamam opens the keys; its scale settles 0.1 s after that.
Sequence Eastage::MoveObject(GameObject* obj) {
    SetFace("agla");
    if (spawnParticle) spawnParticle->Play();
    co_await Wait(1.2f);

    if (ByPoldCamera && ByVeskCamera) {
        Transform* cam = ByPoldCamera->transform();
        Transform* from = ByVeskCamera->transform();
        // The camera's own pose is saved before it is overwritten, because it is where the tweens
        // must end.
        const Vector3 ownPosition = cam->position();
        const Quaternion ownRotation = cam->rotation();
        const float ownFov = ByPoldCamera->fieldOfView;
        ByPoldCamera->gameObject()->SetActive(true);
        cam->SetPosition(from->position());
        cam->SetRotation(Euler(from->eulerAngles()));
        ByPoldCamera->fieldOfView = ByVeskCamera->fieldOfView;
        Tween::Move(cam, ownPosition, 1.f);
        Tween::FieldOfView(ByPoldCamera, ownFov, 0.5f);
        // Copied to a local so that the callback keeps this camera even if the field is changed
        // during the second it waits.
        Camera* vesk = ByVeskCamera;
        // The first camera is switched off only when the turn is complete, while the field of view
        // settles halfway through.
        Tween::Rotate(cam, ownRotation, 1.f).OnComplete([vesk] { vesk->gameObject()->SetActive(false); });
    } else {
        Log::Error("Eastage: the puzzle view needs ByVeskCamera and ByPoldCamera");
    }
    co_await Wait(0.5f);

    SetFace("normal");
    co_await Wait(1.f);

    Transform* t = obj->transform();
    // Both values must be read before the reset below; read afterwards, the tween would grow the
    // model to a scale of zero.
    const Vector3 ownScale = t->localScale();
    const Vector3 ownPosition = t->position();
    t->SetLocalScale(Vector3(0.f));
    if (startPos) t->SetPosition(startPos->position());
    Tween::Scale(t, ownScale, 0.5f);
    Tween::Move(t, ownPosition, 0.4f).OnComplete([this] { PosTamam(); });
    // Activated after the scale and position are reset, so the model does not flash up at full
    // size in its final place.
    obj->SetActive(true);
}

void Eastage::PosTamam() { IsOnce = true; }

}  // namespace krimble
