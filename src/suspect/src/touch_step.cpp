// The touch step: once per physics step, the tool in hand follows the body zone under the finger
// and the zone is reported to the body and to the meters; with the finger up the idle hint's
// timer runs and the tool is put away.

#include "caseflow/krimble_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "suspect/controller.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/rotation_easing.h"
#include "suspect/touch_manager.h"

namespace krimble {
namespace {

constexpr float kRayLength = 500.f;
constexpr float kIdleHintSeconds = 2.f;
constexpr float kSprayTurnRate = 35.f;
constexpr float kGlideSpeed = 20.f;
constexpr float kIceCreamTurnRate = 20.f;

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    const Vector3 d = to - from;
    const float len = glm::length(d);
    return len <= maxStep || len == 0.f ? to : from + d / len * maxStep;
}

void SetShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// The zone marker of a hit: on the collider's object, else on its body's object.
Controller* ZoneOf(const RaycastHit& hit) {
    if (Controller* c = hit.gameObject ? hit.gameObject->GetComponent<Controller>() : nullptr) return c;
    return hit.rigidbody ? hit.rigidbody->gameObject()->GetComponent<Controller>() : nullptr;
}

}  // namespace

Transform* TouchManager::ToolTransform(MEKANIK of) const {
    const auto i = static_cast<std::size_t>(currentSilah);
    if (i >= kToolCount || kToolTable[i].mechanic != of || !kToolTable[i].object) return nullptr;
    return this->*kToolTable[i].object;
}

GameObject* TouchManager::ToolObject() const {
    const auto i = static_cast<std::size_t>(currentSilah);
    if (i >= kToolCount) return nullptr;
    if (!kToolTable[i].object) return lineRenderer ? lineRenderer->gameObject() : nullptr;
    Transform* t = this->*kToolTable[i].object;
    return t ? t->gameObject : nullptr;
}

Vector2 TouchManager::TouchPoint() const {
    const KrimbleManager* km = KrimbleManager::instance;
    if (km && km->tutorial && km->tutorialPanel && km->tutorialPanel->transform()->childCount() > 0) {
        const Vector3 hand = km->tutorialPanel->transform()->GetChild(0)->position();
        return {hand.x, hand.y};
    }
    const Vector3 p = Input::mousePosition();
    return {p.x, p.y};
}

void TouchManager::FollowHit(const Vector3& point, float dt) {
    auto glide = [&](Transform* t) {
        Rigidbody* rb = t ? t->gameObject->GetComponent<Rigidbody>() : nullptr;
        if (!rb) return;
        // Smelling tools and the ice cream hover in front of the zone, towards the camera.
        rb->MovePosition(MoveTowards(t->position(), point - Vector3(0, 0, hoverDistance), kGlideSpeed * dt));
    };
    switch (mekanik) {
        case MEKANIK::GIDIKLAMA: {
            Transform* t = ToolTransform(MEKANIK::GIDIKLAMA);
            if (!t) return;
            t->SetPosition(point);
            // Mirrored on the suspect's right-hand side (the room's own x, not the world's).
            const float centre = RagdollManager::instance ? RagdollManager::instance->CentreX() : 0.f;
            t->SetLocalScale(t->position().x - centre < 0.f ? Vector3(-1, 1, 1) : Vector3(1, 1, 1));
            return;
        }
        case MEKANIK::SULAMA:
            if (suParticleTransform) {
                const Quaternion look = LookRotation(point - suParticleTransform->position(), vec3::up);
                suParticleTransform->SetRotation(Slerp(suParticleTransform->rotation(), look, kSprayTurnRate * dt));
            }
            if (lineRenderer) lineRenderer->SetPosition(1, point);
            return;
        case MEKANIK::KOKU:
            glide(ToolTransform(MEKANIK::KOKU));
            return;
        case MEKANIK::DONDURMA: {
            glide(dondurmaObject);
            Rigidbody* rb = dondurmaObject ? dondurmaObject->gameObject->GetComponent<Rigidbody>() : nullptr;
            const RagdollManager* body = RagdollManager::instance;
            if (!rb || !body || !body->mHeadJ) return;
            const Vector3 towardsHead = body->mHeadJ->transform()->position() - dondurmaObject->position();
            rb->MoveRotation(Nlerp(dondurmaObject->rotation(), LookRotation(towardsHead, vec3::up),
                                   kIceCreamTurnRate * dt));
            return;
        }
    }
}

Controller* TouchManager::ZoneAt(const Vector2& screenPoint, RaycastHit* hitOut) const {
    RaycastHit hit;
    if (!Physics::RaycastFromCamera(Camera::main(), screenPoint, kRayLength, controlLayer, hit)) return nullptr;
    if (!hit.gameObject || !hit.gameObject->CompareTag("Controller")) return nullptr;
    if (hitOut) *hitOut = hit;
    return ZoneOf(hit);
}

void TouchManager::FixedUpdate() {
    if (bitti) return;
    if (GameManager::instance && GameManager::instance->sifreTamam) return;
    KrimbleManager* km = KrimbleManager::instance;
    if (!km) return;
    const float dt = Time::deltaTime();

    if (!onTouch) {
        if (!km->tutorial && !km->touchOff) {
            tutorialTimer += dt;
            if (tutorialTimer > kIdleHintSeconds && tutorialManual && !tutorialManual->activeSelf())
                tutorialManual->SetActive(true);
        }
        if (km->plusEffect && km->plusEffect->emission.enabled) km->plusEffect->emission.enabled = false;
        SetShown(ToolObject(), false);
        return;
    }

    // The idle timer starts again only when the hint was showing: short pauses add up.
    if (tutorialManual && tutorialManual->activeSelf()) {
        tutorialManual->SetActive(false);
        tutorialTimer = 0.f;
    }
    GameObject* tool = ToolObject();
    const bool handHidden = currentSilah == SILAH::PARMAK && km->tutorial;
    if (tool && !tool->activeSelf() && !handHidden) {
        tool->SetActive(true);
        // The jet keeps the nozzle point it had when it came on.
        if (currentSilah == SILAH::SU_TABANCA && hortumStartPos) lineRenderer->SetPosition(0, hortumStartPos->position());
    }

    // A finger that has slid off the suspect works no zone: the step counts as the empty zone,
    // so both meters stop growing and the restraint meter falls until the finger comes back.
    RaycastHit hit;
    Controller* zone = ZoneAt(TouchPoint(), &hit);
    if (!zone) {
        if (RagdollManager::instance) RagdollManager::instance->OnTouch(Controller::CONTROL_MOD::NULL_);
        km->OnTorture(Controller::CONTROL_MOD::NULL_);
        return;
    }

    if (km->plusEffect) km->plusEffect->transform()->SetPosition(hit.point);
    FollowHit(hit.point, dt);
    if (RagdollManager::instance) RagdollManager::instance->OnTouch(zone->controlMod);
    km->OnTorture(zone->controlMod);
}

}  // namespace krimble
