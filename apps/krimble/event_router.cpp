#include "event_router.h"

#include "ad_overlay.h"
#include "gl_window.h"
#include "platform/core/engine.h"
#include "platform/input/input_module.h"

#include <algorithm>

namespace krimble {

AppRequests EventRouter::Poll(Engine& engine, const AdOverlay& ads, const PointerSpace& space, bool playerPlays) {
    AppRequests asked;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Route(engine, ads, space, playerPlays, e, asked);
    return asked;
}

void EventRouter::Route(Engine& engine, const AdOverlay& ads, const PointerSpace& space, bool playerPlays,
                        const SDL_Event& e, AppRequests& asked) {
    if (e.type == SDL_QUIT) asked.quit = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) asked.screenshot = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) asked.cameBack = true;
    if (!playerPlays) return;
    // A finger or button held as the app left would never see its release.
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        input_.Lift(engine.Module<InputModule>());
    // A full-screen ad owns presses and moves; releases always reach the game so that a touch
    // held when the ad came up still ends.
    if (const auto press = input_.PressPoint(e, space);
        press && ads.TakePress(engine, *press, space.screenWidth, space.screenHeight))
        return;
    if (input_.IsPointerMove(e) && ads.Visible(engine)) return;
    input_.Feed(engine.Module<InputModule>(), e, space);
}

PointerSpace PointerSpaceOf(const GlWindow& window, const Surface& surface) {
    int pointsW = 1, pointsH = 1;
    window.PointSize(pointsW, pointsH);
    PointerSpace space;
    space.scale = {static_cast<float>(surface.screenWidth) / static_cast<float>(std::max(pointsW, 1)),
                   static_cast<float>(surface.screenHeight) / static_cast<float>(std::max(pointsH, 1))};
    space.screenWidth = surface.screenWidth;
    space.screenHeight = surface.screenHeight;
    return space;
}

}  // namespace krimble
