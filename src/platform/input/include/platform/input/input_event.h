#pragma once
// One pointer, key or focus event as a backend hands it to the engine (focus: the window lost or
// regained the player, or the app went to the background and came back). Plain data: a replay stores
// events with the frame they were applied in (see InputModule::SetRecorder) and feeds them back
// at the same frames. As a record it reads and writes JSON:
//   {"kind": "POINTER_DOWN", "position": [540, 960], "scroll": 0, "button": 0, "key": ""}

#include "platform/core/enum_names.h"
#include "platform/core/reflect.h"
#include "platform/core/math.h"

#include <string>

namespace krimble {

enum class InputEventKind { POINTER_DOWN, POINTER_MOVE, POINTER_UP, SCROLL, KEY_DOWN, KEY_UP, FOCUS_LOST, FOCUS_GAINED };

struct InputEvent {
    InputEventKind kind = InputEventKind::POINTER_MOVE;
    /// Pointer events: screen pixels, origin bottom-left, y up.
    Vector2 position{0, 0};
    /// SCROLL: wheel notches, positive away from the user.
    float scroll = 0;
    /// Pointer events: 0 primary (touch, left mouse button), 1 right, 2 middle.
    int button = 0;
    /// KEY_DOWN, KEY_UP: the key's name (see key.h).
    std::string key;

    void Describe(Reflect& r);
    friend bool operator==(const InputEvent&, const InputEvent&) = default;

    bool IsPointer() const {
        return kind == InputEventKind::POINTER_DOWN || kind == InputEventKind::POINTER_MOVE ||
               kind == InputEventKind::POINTER_UP;
    }
    bool IsKey() const { return kind == InputEventKind::KEY_DOWN || kind == InputEventKind::KEY_UP; }
};

}  // namespace krimble

KRIMBLE_ENUM(krimble::InputEventKind, "POINTER_DOWN", "POINTER_MOVE", "POINTER_UP", "SCROLL", "KEY_DOWN", "KEY_UP",
             "FOCUS_LOST", "FOCUS_GAINED");
