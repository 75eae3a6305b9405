#pragma once
// SDL events into the engine's input feed. The mouse is the finger: the left button presses,
// drags and releases the one pointer (right and middle are buttons 1 and 2); y is flipped to
// the platform's bottom-left origin and points are scaled to drawable pixels.

#include <SDL.h>

#include <string_view>

namespace krimble {

class InputModule;

/// The platform's name of an SDL key ("space", "f12"); empty for keys the platform lacks.
std::string_view SdlKeyName(SDL_Keycode key);

/// Feeds one SDL event; returns false when it is not an input event.
/// `pixelsPerPoint` scales window points to drawable pixels, `screenHeight` is in pixels.
bool FeedSdlEvent(InputModule& input, const SDL_Event& e, float pixelsPerPoint, int screenHeight);

}  // namespace krimble
