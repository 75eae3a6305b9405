/*
 * Turns SDL's focus and background events into holds on audio and game time, and a store
 * checkpoint on leaving. Two flags record why the app is away; audio follows the two together,
 * game time the background alone.
 */
#include "app_lifecycle.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/key_value_store.h"

namespace krimble {
namespace {

// The engine playing now, when there is one (none before the launch).
AudioModule* PlayingAudio() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<AudioModule>() : nullptr;
}

}  // namespace

AppLifecycle::AppLifecycle() { SDL_AddEventWatch(&AppLifecycle::Watch, this); }

// SDL finds the watch by the same function and pointer it was added with; left in place, it would
// call into a destroyed object.
AppLifecycle::~AppLifecycle() { SDL_DelEventWatch(&AppLifecycle::Watch, this); }

int AppLifecycle::Watch(void* self, SDL_Event* e) {
    static_cast<AppLifecycle*>(self)->Take(*e);
    return 1;  // a watch's answer is not used
}

void AppLifecycle::Take(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Leave(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            Return(true);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Leave(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Return(false);
            break;
        default:
            break;
    }
}

void AppLifecycle::Leave(bool background) {
    // Read before the flags change, so losing the focus and then entering the background makes one
    // checkpoint, not two.
    const bool wasAway = away();
    // The will-enter and did-enter events both arrive here; the flag lets only the first take the
    // hold.
    if (background && !background_) {
        background_ = true;
        if (Engine::CurrentOrNull()) Time::Hold(kHold);
    }
    if (!background) focusLost_ = true;
    if (wasAway) return;
    if (AudioModule* audio = PlayingAudio()) audio->SetAppHeld(true);
    // Whatever was committed reaches the file and the backup before the system can end the app.
    KeyValueStore& store = KeyValueStore::Default();
    // A store that writes to no file and reports no problem has nothing to make durable, so it is
    // passed over without a warning.
    if (store.WritesToFile() || !store.SaveProblem().empty()) {
        if (store.MakeDurable()) ++checkpoints_;
        else Log::Warning("leaving the screen: progress could not be made durable ({})", store.SaveProblem());
    }
}

void AppLifecycle::Return(bool foreground) {
    if (foreground && background_) {
        background_ = false;
        if (Engine::CurrentOrNull()) Time::Release(kHold);
    }
    if (!foreground) focusLost_ = false;
    // Audio stays held until both reasons are gone, so reaching the foreground without the focus
    // is still silent.
    if (away()) return;
    if (AudioModule* audio = PlayingAudio()) audio->SetAppHeld(false);
}

}  // namespace krimble
