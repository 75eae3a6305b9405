/*
 * Holds the table of key names and the lookups over it. Names builds the table once, indexed by
 * KeyCode; KeyName reads a slot directly, KeyFromName scans for a match in lower case, and
 * KeyFromChar handles blank characters itself and leaves the rest to KeyFromName.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace krimble {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::COUNT);

// A key added to KeyCode needs an entry here too, since a slot that is not filled keeps an empty
// name. Slot 0, NONE, is left empty on purpose by the lookups' ranges.
const std::array<std::string, kKeys>& Names() {
    static const std::array<std::string, kKeys> names = [] {
        std::array<std::string, kKeys> n{};
        auto at = [&](KeyCode k) -> std::string& { return n[static_cast<std::size_t>(k)]; };
        for (int i = 0; i < 26; ++i) at(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i)) = std::string(1, char('a' + i));
        for (int i = 0; i < 10; ++i) {
            at(static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + i)) = std::string(1, char('0' + i));
            // The brackets keep the keypad apart from the digit row: "7" is ALPHA7 and "[7]" is
            // KEYPAD7.
            at(static_cast<KeyCode>(static_cast<int>(KeyCode::KEYPAD0) + i)) = "[" + std::string(1, char('0' + i)) + "]";
        }
        // The enum counts from F1 while i counts from 0, so i = 11 gives F12 the name "f12".
        for (int i = 0; i < 12; ++i) at(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i)) = "f" + std::to_string(i + 1);
        at(KeyCode::SPACE) = "space";
        at(KeyCode::RETURN) = "return";
        at(KeyCode::ESCAPE) = "escape";
        at(KeyCode::BACKSPACE) = "backspace";
        at(KeyCode::TAB) = "tab";
        at(KeyCode::DELETE) = "delete";
        at(KeyCode::UP_ARROW) = "up";
        at(KeyCode::DOWN_ARROW) = "down";
        at(KeyCode::LEFT_ARROW) = "left";
        at(KeyCode::RIGHT_ARROW) = "right";
        at(KeyCode::LEFT_SHIFT) = "left shift";
        at(KeyCode::RIGHT_SHIFT) = "right shift";
        at(KeyCode::LEFT_CONTROL) = "left ctrl";
        at(KeyCode::RIGHT_CONTROL) = "right ctrl";
        at(KeyCode::LEFT_ALT) = "left alt";
        at(KeyCode::RIGHT_ALT) = "right alt";
        at(KeyCode::KEYPAD_ENTER) = "[enter]";
        at(KeyCode::MINUS) = "-";
        at(KeyCode::EQUALS) = "=";
        at(KeyCode::COMMA) = ",";
        at(KeyCode::PERIOD) = ".";
        at(KeyCode::SLASH) = "/";
        return n;
    }();
    return names;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeys) return {};
    // The view points into the static table and stays valid after the call.
    return Names()[static_cast<std::size_t>(i)];
}

KeyCode KeyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto& names = Names();
    // Starts at 1 so that NONE's empty slot is not compared.
    for (int i = 1; i < kKeys; ++i)
        if (names[static_cast<std::size_t>(i)] == lower) return static_cast<KeyCode>(i);
    return KeyCode::NONE;
}

KeyCode KeyFromChar(char c) {
    if (c == ' ') return KeyCode::SPACE;
    if (c == '\n' || c == '\r') return KeyCode::RETURN;
    if (c == '\t') return KeyCode::TAB;
    // Letter case is folded there, so 'I' and 'i' both give I; a character without a key gives
    // NONE.
    return KeyFromName(std::string_view(&c, 1));
}

}  // namespace krimble
