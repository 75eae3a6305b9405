#pragma once
// Keyboard keys and their names. Names are lower case: "a".."z", "0".."9", "space", "return",
// "escape", "backspace", "tab", "delete", "up", "down", "left", "right", "left shift",
// "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "f1".."f12", keypad keys as
// "[0]".."[9]" and "[enter]", and "-", "=", ",", ".", "/".

#include <string_view>

namespace krimble {

enum class KeyCode {
    NONE,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    SPACE, RETURN, ESCAPE, BACKSPACE, TAB, DELETE,
    UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    KEYPAD0, KEYPAD1, KEYPAD2, KEYPAD3, KEYPAD4, KEYPAD5, KEYPAD6, KEYPAD7, KEYPAD8, KEYPAD9, KEYPAD_ENTER,
    MINUS, EQUALS, COMMA, PERIOD, SLASH,
    COUNT
};

/// The key's name ("space"); empty for NONE.
std::string_view KeyName(KeyCode key);
/// The key of a name, any letter case; NONE when unknown.
KeyCode KeyFromName(std::string_view name);
/// The key that types this character ('i', 'I', '7', ' ', '-'); NONE when there is none.
KeyCode KeyFromChar(char c);

}  // namespace krimble
