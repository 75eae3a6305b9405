#pragma once
// The app leaving the player and coming back: SDL's will/did-enter-background and
// will/did-enter-foreground events, and the window losing and regaining the focus.
//
// Leaving is handled where SDL raises the event (an event watch), not when the queue is next read:
// on a phone SDL raises the background events and then stops the game's thread inside that same
// call until the app returns, and the system may end an app in the background without a word. So
// right then progress is made durable (the store's checkpoint and backup), nothing more is heard
// (the audio is held), and in the background game time stops under a hold of its own, which
// leaves the player's pause and the tutorial's as they are. The game's own pause opens from the
// focus loss that reaches its input with the queue (EventRouter). Coming back lets the audio and
// game time go again; a pause the game opened stays until the player resumes.

#include <SDL.h>

namespace krimble {

class AppLifecycle {
public:
    /// What game time is held under while the app is in the background (Time::Hold).
    static constexpr const char* kHold = "background";

    /// Watches SDL's events from now on (SDL_AddEventWatch).
    AppLifecycle();
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    /// The window has lost the focus or the app is in the background.
    bool away() const { return focusLost_ || background_; }
    bool inBackground() const { return background_; }
    /// How many times leaving has made progress durable.
    int checkpoints() const { return checkpoints_; }

    /// What the watch does with one event (the app's and the window's; others are let be).
    void Take(const SDL_Event& e);

private:
    static int Watch(void* self, SDL_Event* e);
    void Leave(bool background);
    void Return(bool foreground);

    bool focusLost_ = false;
    bool background_ = false;
    int checkpoints_ = 0;
};

}  // namespace krimble
