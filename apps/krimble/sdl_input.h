#pragma once
// SDL events into the engine's input feed. The game has one pointer, the finger: the mouse's left
// button or a touch presses, drags and releases it (right and middle are buttons 1 and 2); y is
// flipped to the platform's bottom-left origin and window points are scaled to screen pixels.

#include "platform/core/math.h"

#include <SDL.h>

#include <optional>
#include <string_view>

namespace krimble {

class InputModule;

/// The platform's name of an SDL key ("space", "f12"); empty for keys the platform lacks.
std::string_view SdlKeyName(SDL_Keycode key);

/// A window point (SDL's, y down) as a screen pixel (y up): `scale` is screen pixels per window
/// point on each axis.
Vector2 ScreenPoint(Sint32 x, Sint32 y, const Vector2& scale, int screenHeight);

/// Where pointer events land: screen pixels per window point, and the screen's size in pixels.
struct PointerSpace {
    Vector2 scale{1, 1};
    int screenWidth = 1, screenHeight = 1;
};

/// Feeds SDL's input events to the engine, the pointer held by one thing at a time: the mouse's
/// left button or one finger, whichever pressed first, until it lifts. Meanwhile a second finger,
/// or the mouse under a finger (and a finger under the mouse), is ignored from its press to its
/// release, so the pointer neither jumps between them nor lifts under the first. The mouse events
/// SDL makes up from touches (and the touches from the mouse) are ignored: the real ones carry it.
class SdlInput {
public:
    /// Feeds one SDL event; false when it is not an input event.
    bool Feed(InputModule& input, const SDL_Event& e, const PointerSpace& space);
    /// The screen point of `e` when it would press the free pointer (the mouse's left button or a
    /// finger while nothing holds it): what a full-screen ad may take instead.
    std::optional<Vector2> PressPoint(const SDL_Event& e, const PointerSpace& space) const;
    /// Whether `e` would move the held pointer, or the mouse while nothing holds it.
    bool IsPointerMove(const SDL_Event& e) const;
    /// Lifts the pointer where it is, if something holds it (the app leaves the screen with a
    /// finger down: its release would never come).
    void Lift(InputModule& input);
    bool held() const { return holder_ != Holder::NONE; }

private:
    enum class Holder { NONE, MOUSE, FINGER };
    bool IsHeldFinger(const SDL_TouchFingerEvent& f) const;

    Holder holder_ = Holder::NONE;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
};

/// A touch point (SDL's 0..1 across the window, y down) as a screen pixel (y up).
Vector2 TouchPoint(float x, float y, const PointerSpace& space);

}  // namespace krimble
