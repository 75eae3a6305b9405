#pragma once
// The desktop app's pass over SDL's queue, once per frame: what the app itself is asked (quit, a
// screenshot, a new clock after the app was away), the presses a full-screen ad takes, and the
// player's input to the game (the mouse or one finger as the pointer, keys, the focus). Its
// AppLifecycle watches the app leave the player and come back.

#include "app_lifecycle.h"
#include "frame_drawer.h"
#include "sdl_input.h"

#include <SDL.h>

namespace krimble {

class AdOverlay;
class Engine;
class GlWindow;

/// What a pass over the queue asked of the app.
struct AppRequests {
    bool quit = false;
    bool screenshot = false;  // F12
    /// The app came back from the background: the time it was away is no frame's.
    bool cameBack = false;
};

class EventRouter {
public:
    /// Takes every queued event. The player's input goes to `engine` unless `playerPlays` is
    /// false (a replay plays then); a full-screen ad takes the presses meanwhile, and the moves.
    AppRequests Poll(Engine& engine, const AdOverlay& ads, const PointerSpace& space, bool playerPlays);
    /// One event, as Poll takes it.
    void Route(Engine& engine, const AdOverlay& ads, const PointerSpace& space, bool playerPlays, const SDL_Event& e,
               AppRequests& asked);

    SdlInput& input() { return input_; }
    const AppLifecycle& lifecycle() const { return lifecycle_; }

private:
    SdlInput input_;
    AppLifecycle lifecycle_;
};

/// Where the window's pointer events land on the game's screen.
PointerSpace PointerSpaceOf(const GlWindow& window, const Surface& surface);

}  // namespace krimble
