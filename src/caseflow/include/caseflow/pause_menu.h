#pragma once
// The pause. While the interrogation or the puzzle is on screen a control stops game time and
// opens a panel with resume and settings; losing the player (the window loses focus, the app goes
// to the background) pauses the same way there, and only the player resumes. While the player is
// away nothing is heard.
//
// The pause holds game time under its own name (Time::Hold), so that the tutorial's moment and a
// social SDK covering the screen, which stop time for their own reasons, end without restarting a
// paused game, and resuming never restarts a game they still hold.

#include "platform/core/component.h"

namespace krimble {

class GameObject;

/// One per scene; published in `instance`.
class PauseMenu : public Component {
    KRIMBLE_COMPONENT(PauseMenu)
public:
    static constexpr const char* kHold = "pause";
    static inline PauseMenu* instance = nullptr;
    /// The pause control, shown only while pausing is offered.
    GameObject* pauseButton = nullptr;
    GameObject* panel = nullptr;
    /// The game is paused.
    bool paused = false;

    void Describe(Reflect& r) override;
    void Awake() override;
    /// Lets game time go again: a paused game's scene is gone.
    void OnDestroy() override;
    /// Shows the control where pausing is offered; pauses when the player's focus goes.
    void Update() override;

    /// Scene control: stops game time and opens the panel, where pausing is offered.
    void PauseGame();
    /// Scene control: closes the panel and lets game time go.
    void ResumeGame();
    /// The interrogation or the puzzle is on screen, with no result panel over it.
    static bool Offered();
    static bool IsPaused() { return instance && instance->paused; }
};

}  // namespace krimble
