// A press on the keypad: the digit typed, the key's bounce and colour, the end of entry; and the
// enter button.

#include "puzzle/eastage.h"

#include "effects/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween.h"
#include "progress/game_const.h"
#include "puzzle/key.h"

#include <string>

namespace krimble {

// Types one digit: finds the key under the pointer, appends its value, bounces it, judges that
// digit at once, and closes entry when no digits are left. Update calls it only while IsOnce is
// set.
void Eastage::KeyPress() {
    GameObject* pressed = PressedObject();
    Key* key = pressed ? pressed->GetComponent<Key>() : nullptr;
    // A press that hits something other than a key must not move the digit index.
    if (!key) return;
    ClickButton = pressed;
    ++stringValue;
    if (NumberMaxPass < 1.f) return;
    NumberMaxPass -= 1.f;
    // Judging compares one character per press, so NumberValue has to be 0 to 9; a value of 10
    // would add two characters and put stringValue out of step with the text.
    const std::string digit = std::to_string(key->NumberValue);
    EnteredPassword += digit;
    // Uses the length after the append, so the first digit asks for beep 1.
    Audio::Play(game_sounds::KeypadBeep(static_cast<int>(EnteredPassword.size())));
    if (EnteredText) EnteredText->text += digit;

    // The second half of the bounce acts on whichever key was pressed last by then.
    Transform* t = pressed->transform();
    // A mesh key shrinks and recovers, for example 1.0 to 0.7 to 1.0, while a phone key grows by
    // 0.0001 and goes back.
    if (!key->Phonee) {
        Tween::Scale(t, t->localScale().x - 0.3f, 0.1f).OnComplete([this] {
            if (ClickButton) Tween::Scale(ClickButton->transform(), ClickButton->transform()->localScale().x + 0.3f, 0.1f);
        });
    } else {
        Tween::Scale(t, t->localScale().x + 0.0001f, 0.1f).OnComplete([this] {
            if (ClickButton) Tween::Scale(ClickButton->transform(), ClickButton->transform()->localScale().x - 0.0001f, 0.1f);
        });
    }

    const bool locked = GameConst::mod == MOD::CASE;
    if (GameConst::mod == MOD::ELECTRONIC || locked) {
        // Comes back empty without the catalogue, and then each digit is judged wrong.
        const std::string expected = ExpectedPassword();
        if (locked) Log::Info("CaseCikti");
        const auto at = static_cast<std::size_t>(stringValue);
        // Both lengths are tested before either string is indexed. With "472" expected and "45"
        // typed, index 1 compares 7 with 5 and the key flashes red; an earlier miss does not
        // affect later digits.
        const bool right = at < expected.size() && at < EnteredPassword.size() && expected[at] == EnteredPassword[at];
        if (right) {
            if (GameConst::mod == MOD::ELECTRONIC && GameConst::instance &&
                GameConst::instance->CurrentElectronicProblem().category == ELECTRONIC_CATEGORY::COMPUTER)
                Log::Info("ii");
            // The flags must be set before the click call, because TrueClick does not tint without
            // D and ErorClick does nothing without F.
            key->F = false;
            key->D = true;
            key->TrueClick();
        } else {
            key->F = true;
            key->D = false;
            key->ErorClick();
        }
    }

    // The exact comparison needs a whole starting number: 3 goes 2, 1, 0, but 2.5 would stop at
    // 0.5 and leave entry open.
    if (NumberMaxPass != 0.f) return;
    IsOnce = false;
    if (locked) {
        IsEnterButton = false;
        // The delay lets the last key finish its flash before the code is checked.
        Invoke("PasswordControll", 0.4f);
        return;
    }
    if (GameConst::mod != MOD::ELECTRONIC || !GameConst::instance) return;
    switch (GameConst::instance->CurrentElectronicProblem().category) {
        // Computers and bicycles check the code by themselves after the last digit; phones and
        // cabinets wait for their enter button.
        case ELECTRONIC_CATEGORY::COMPUTER:
        case ELECTRONIC_CATEGORY::BICYCLE:
            IsEnterButton = false;
            Invoke("PasswordControll", 0.4f);
            break;
        case ELECTRONIC_CATEGORY::PHONE:
        case ELECTRONIC_CATEGORY::CABINET:
            IsEnterButton = true;
            break;
    }
}

// Confirms a finished code. The tag selects the button kind, and anything else under the pointer
// leaves the button armed for another try.
void Eastage::EnterPress() {
    GameObject* pressed = PressedObject();
    if (!pressed) return;
    if (pressed->CompareTag("EnterButton")) {
        Transform* t = pressed->transform();
        Tween::Scale(t, t->localScale().x - 0.5f, 0.15f).OnComplete([t] { Tween::Scale(t, t->localScale().x + 0.5f, 0.15f); });
        PasswordControll();
        // Cleared after the check, so it overrides any value PasswordControll leaves there, and a
        // second press does not confirm again.
        IsEnterButton = false;
    } else if (pressed->CompareTag("EnterButtonPhone")) {
        PasswordControll();
        IsEnterButton = false;
    }
}

}  // namespace krimble
