// What the body aims for while a tool works a zone, and when the finger lets go.

#include "platform/core/transform.h"
#include "platform/physics/configurable_joint.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

namespace krimble {
namespace {

using Zone = Controller::CONTROL_MOD;

struct Aim {
    Vector3 head;
    float body;  // written to both the spine's x and y targets
};

// The zone table for every mechanic but the ice cream. The water pistol counts with the
// smelling tools on the upper head and with the tickling tools on the upper body.
bool AimAt(Zone zone, MEKANIK m, Aim& aim) {
    const bool splashOrSmell = m == MEKANIK::SULAMA || m == MEKANIK::KOKU;
    switch (zone) {
        case Zone::KAFA_SAG_UST: aim = splashOrSmell ? Aim{{55, -15, 0}, 30} : Aim{{-55, -15, 0}, 0}; return true;
        case Zone::KAFA_SOL_UST: aim = splashOrSmell ? Aim{{55, 15, 0}, -30} : Aim{{-55, 15, 0}, 0}; return true;
        case Zone::KAFA_SAG_ALT: aim = {{25, -10, 10}, 0}; return true;
        case Zone::KAFA_SOL_ALT: aim = {{25, 10, -10}, 0}; return true;
        case Zone::GOVDE_SAG_UST: aim = m == MEKANIK::KOKU ? Aim{{35, 0, 30}, 0} : Aim{{-35, 0, 0}, 30}; return true;
        case Zone::GOVDE_SOL_UST: aim = m == MEKANIK::KOKU ? Aim{{35, 0, -30}, 0} : Aim{{-35, 0, 0}, -30}; return true;
        case Zone::NULL_: aim = {{0, 0, 0}, 0}; return true;
    }
    return false;  // a value outside the zones (a bound call with a bad number) aims nowhere
}

}  // namespace

void RagdollManager::OnTouch(Controller::CONTROL_MOD zone) {
    const TouchManager* touch = TouchManager::instance;
    const MEKANIK m = touch ? touch->mekanik : MEKANIK::GIDIKLAMA;
    switch (m) {
        case MEKANIK::GIDIKLAMA: isLaughs = true; break;
        case MEKANIK::SULAMA:
        case MEKANIK::KOKU:
            sulaniyor = true;
            isBoyama = true;
            break;
        case MEKANIK::DONDURMA: dondurmalaniyor = true; break;
    }

    auto aimHead = [this](const Vector3& head) {
        headXrot = head.x;
        headYrot = head.y;
        headZrot = head.z;
    };
    if (m == MEKANIK::DONDURMA) {
        // The head follows the ice cream wherever it is, whatever the zone; its side is told
        // from the suspect's centre line, its height from the floor.
        Vector3 p = touch && touch->dondurmaObject ? touch->dondurmaObject->position() : Vector3(0);
        p.x -= CentreX();
        if (p.x < -1.f) {
            aimHead({0, -50, -20 * p.y});
            bodyXRot = 20;
        } else if (p.x > 1.f) {
            aimHead({0, 50, 20 * p.y});
            bodyXRot = -20;
        } else {
            aimHead({(p.y - 1.78f) * 40, 0, 0});
            bodyXRot = 0;
        }
        bodyYRot = 0;
        return;
    }

    Aim aim;
    if (!AimAt(zone, m, aim)) return;
    aimHead(aim.head);
    bodyXRot = bodyYRot = aim.body;
    if (zone == Zone::NULL_) isLaughs = sulaniyor = isBoyama = dondurmalaniyor = false;
}

float RagdollManager::CentreX() const { return mHeadJ ? mHeadJ->transform()->position().x : 0.f; }

void RagdollManager::OnTouchUp() {
    ontorture = true;
    headXrot = headYrot = headZrot = 0;
    bodyXRot = bodyYRot = 0;
    isBoyama = isLaughs = sulaniyor = dondurmalaniyor = false;
}

}  // namespace krimble
