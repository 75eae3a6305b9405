#pragma once
// What game code asks about the pointer and the keyboard, for the current engine. Game code
// never reads a device; backends feed InputModule (see its header for when flags change).
//
// Axes: "Mouse X" and "Mouse Y" are the pixels the pointer moved this frame times
// InputModule::mouseSensitivity (0.1), "Mouse ScrollWheel" is 0.1 per wheel notch this frame,
// "Horizontal" and "Vertical" are -1, 0 or 1 from the arrow keys or A/D and S/W (no smoothing).
// One pointer: touchCount is 1 while the primary button is held (and in the frame it lifts).

#include "platform/core/math.h"
#include "platform/input/key.h"

#include <string_view>

namespace krimble {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED };

struct Touch {
    Vector2 position{0, 0};
    /// Pixels moved this frame.
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::STATIONARY;
};

class Input {
public:
    /// Screen pixels, origin bottom-left, y up; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    /// Wheel notches this frame in y (x is 0).
    static Vector2 mouseScrollDelta();

    /// 0 (with one error line per name) for an unknown axis name.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// By name ("space"); an unknown name is false, with one error line per name.
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// By the character the key types ('i').
    static bool GetKeyDown(char c) { return GetKeyDown(KeyFromChar(c)); }
    static bool GetKey(char c) { return GetKey(KeyFromChar(c)); }
    static bool GetKeyUp(char c) { return GetKeyUp(KeyFromChar(c)); }
    static bool GetKeyDown(const char* name) { return GetKeyDown(std::string_view(name)); }
    static bool GetKey(const char* name) { return GetKey(std::string_view(name)); }
    static bool GetKeyUp(const char* name) { return GetKeyUp(std::string_view(name)); }
    static bool anyKey();
    static bool anyKeyDown();

    static int touchCount();
    /// The only touch (index 0); a default Touch otherwise.
    static Touch GetTouch(int index);
};

}  // namespace krimble
