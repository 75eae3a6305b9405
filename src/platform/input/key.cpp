/*
 * Maps keys to their names and back through one table built on first use. KeyName indexes the
 * table by the enum value, KeyFromName searches it, and KeyFromChar turns a character into a
 * one-letter name for that search, so the table is the single place where a name is set.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace krimble {
namespace {

constexpr int kKeys = static_cast<int>(Key::COUNT);

// The static table is filled once and lives to the end of the program, which is why KeyName can
// hand out views into it.
const std::array<std::string, kKeys>& Names() {
    static const std::array<std::string, kKeys> names = [] {
        std::array<std::string, kKeys> n{};
        auto at = [&](Key k) -> std::string& { return n[static_cast<std::size_t>(k)]; };
        // Counting up from the first letter needs A to Z to stay adjacent and in order in the
        // enum: i = 2 gives the third letter, "c".
        for (int i = 0; i < 26; ++i) at(static_cast<Key>(static_cast<int>(Key::A) + i)) = std::string(1, char('a' + i));
        for (int i = 0; i < 10; ++i) {
            at(static_cast<Key>(static_cast<int>(Key::ALPHA0) + i)) = std::string(1, char('0' + i));
            at(static_cast<Key>(static_cast<int>(Key::KEYPAD0) + i)) = "[" + std::string(1, char('0' + i)) + "]";
        }
        for (int i = 0; i < 12; ++i) at(static_cast<Key>(static_cast<int>(Key::F1) + i)) = "f" + std::to_string(i + 1);
        at(Key::SPACE) = "space";
        at(Key::RETURN) = "return";
        at(Key::ESCAPE) = "escape";
        at(Key::BACKSPACE) = "backspace";
        at(Key::TAB) = "tab";
        at(Key::DELETE) = "delete";
        at(Key::UP_ARROW) = "up";
        at(Key::DOWN_ARROW) = "down";
        at(Key::LEFT_ARROW) = "left";
        at(Key::RIGHT_ARROW) = "right";
        at(Key::LEFT_SHIFT) = "left shift";
        at(Key::RIGHT_SHIFT) = "right shift";
        at(Key::LEFT_CONTROL) = "left ctrl";
        at(Key::RIGHT_CONTROL) = "right ctrl";
        at(Key::LEFT_ALT) = "left alt";
        at(Key::RIGHT_ALT) = "right alt";
        at(Key::KEYPAD_ENTER) = "[enter]";
        at(Key::MINUS) = "-";
        at(Key::EQUALS) = "=";
        at(Key::COMMA) = ",";
        at(Key::PERIOD) = ".";
        at(Key::SLASH) = "/";
        return n;
    }();
    return names;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int i = static_cast<int>(key);
    // NONE is 0 and COUNT is one past the table, so both give an empty view.
    if (i <= 0 || i >= kKeys) return {};
    return Names()[static_cast<std::size_t>(i)];
}

Key KeyFromName(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto& names = Names();
    for (int i = 1; i < kKeys; ++i)
        if (names[static_cast<std::size_t>(i)] == lower) return static_cast<Key>(i);
    return Key::NONE;
}

Key KeyFromChar(char c) {
    // These keys have word names, so the one-character search below would miss them.
    if (c == ' ') return Key::SPACE;
    if (c == '\n' || c == '\r') return Key::RETURN;
    if (c == '\t') return Key::TAB;
    return KeyFromName(std::string_view(&c, 1));
}

}  // namespace krimble
