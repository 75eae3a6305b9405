// The bot at the code-entry stage: the code read from the hints typed on the device's keys (and
// its enter button), or the right answer picture tapped.

#include "autoplay.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "progress/game_const.h"
#include "puzzle/eastage.h"
#include "puzzle/key.h"
#include "runner_pointing.h"

#include <cctype>

namespace krimble {
namespace {

bool Project(const Vector3& world, float& x, float& y) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0) return false;
    x = p.x;
    y = p.y;
    return true;
}

Vector3 CentreOf(GameObject* o) {
    auto* col = o->GetComponent<Collider>();
    return o->transform()->TransformPoint(col ? col->center : Vector3(0));
}

/// The code as the hints give it: the last digit of each hint, in stage order; the record's
/// password where a hint carries no digit.
std::string CodeFromHints(const std::string& password) {
    std::string code;
    for (std::size_t i = 0; i < GameConst::currentIpuclari.size(); ++i) {
        const std::string& hint = GameConst::currentIpuclari[i];
        char digit = 0;
        for (char c : hint)
            if (std::isdigit(static_cast<unsigned char>(c))) digit = c;
        if (!digit && i < password.size()) digit = password[i];
        if (digit) code += digit;
    }
    return code;
}

}  // namespace

void Autoplay::Puzzle() {
    Eastage* stage = Eastage::instance;
    Engine& e = *host_.engine();
    if (simSeconds_ < nextAction_) return;
    if (GameConst::mod == MOD::SELECT) {
        waitingOn_ = "answer pictures";
        if (!GameConst::instance) return;
        const int answer = GameConst::instance->CurrentSelectProblem().answerIndex;
        if (answer < 0 || answer >= static_cast<int>(stage->ReplyIcons.size())) return;
        Image* icon = stage->ReplyIcons[static_cast<std::size_t>(answer)];
        if (!icon || !icon->gameObject()->activeInHierarchy()) return;
        float x = 0, y = 0;
        if (!PointOfObject(e, icon->gameObject()->Path(), x, y).empty()) return;
        Press(x, y);
        nextAction_ = simSeconds_ + 3;  // a tap the slide-in swallowed is tried again; the
                                        // stage ignores taps after its verdict
        return;
    }
    if (stage->IsOnce) {
        waitingOn_ = "keypad";
        const std::string password = GameConst::mod == MOD::CASE || !GameConst::instance
                                         ? (GameConst::instance ? GameConst::instance->CurrentCaseProblem().password : "")
                                         : GameConst::instance->CurrentElectronicProblem().password;
        const std::string code = CodeFromHints(password);
        // The stage's own record of what was typed tells whether a press landed; a press that
        // missed is tried again at the key's origin instead of its collider's centre.
        const std::size_t typed = stage->EnteredPassword.size();
        if (typed >= code.size()) return;
        const bool retry = typed == digitsTyped_ && lastKeyPressAt_ >= 0;
        const int digit = code[typed] - '0';
        for (GameObject* o : e.SceneOrder()) {
            if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
            Key* key = o->GetComponent<Key>();
            if (!key || key->NumberValue != digit) continue;
            float x = 0, y = 0;
            const Vector3 at = retry && (++missedPresses_ % 2) ? o->transform()->position() : CentreOf(o);
            if (!Project(at, x, y)) continue;
            digitsTyped_ = typed;
            lastKeyPressAt_ = simSeconds_;
            Press(x, y);
            nextAction_ = simSeconds_ + 0.2;
            return;
        }
        return;
    }
    if (stage->IsEnterButton) {
        waitingOn_ = "enter button";
        for (GameObject* o : e.SceneOrder()) {
            if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
            if (o->tag != "EnterButton" && o->tag != "EnterButtonPhone") continue;
            float x = 0, y = 0;
            if (!Project(CentreOf(o), x, y)) continue;
            Press(x, y);
            nextAction_ = simSeconds_ + 0.5;
            return;
        }
    }
}

}  // namespace krimble
