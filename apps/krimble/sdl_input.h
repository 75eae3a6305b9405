#pragma once
// SDL events into the engine's input feed. The mouse is the finger: the left button presses,
// drags and releases the one pointer (right and middle are buttons 1 and 2); y is flipped to
// the platform's bottom-left origin and window points are scaled to screen pixels.

#include "platform/core/math.h"

#include <SDL.h>

#include <string_view>

namespace krimble {

class InputModule;

/// The platform's name of an SDL key ("space", "f12"); empty for keys the platform lacks.
std::string_view SdlKeyName(SDL_Keycode key);

/// A window point (SDL's, y down) as a screen pixel (y up): `scale` is screen pixels per window
/// point on each axis.
Vector2 ScreenPoint(Sint32 x, Sint32 y, const Vector2& scale, int screenHeight);

/// Feeds one SDL event; returns false when it is not an input event.
bool FeedSdlEvent(InputModule& input, const SDL_Event& e, const Vector2& scale, int screenHeight);

}  // namespace krimble
