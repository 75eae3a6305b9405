#pragma once
// Pointer and key state of one engine, fed by a backend (the desktop app, the runner, a replay,
// a test) and read by game code through Input.
//
// Timing: fed events wait in a queue; the input phase of the next frame (OnInput, after the
// frame's fixed steps and before Update) applies them in order. "This frame" flags (button or
// key down/up) then hold from that input phase until the next one: Update, sequences, LateUpdate
// and OnGUI of the frame see them, and so do the FixedUpdates that open the following frame (a
// frame may run zero or several fixed steps, so *Down flags are unreliable there). A button or
// key changes at most once per frame: when an event would change one a second time, it and
// every event fed after it wait for the next frame, in order. So a press and a release fed
// together are seen in two frames, and every press is seen held for at least one frame.
//
// Pointer movement: the delta of a frame sums the moves applied in it; a press puts the pointer
// at its point without counting a move (a touch starts where the finger lands).

#include "platform/core/engine_module.h"
#include "platform/core/math.h"
#include "platform/input/input_event.h"
#include "platform/input/key.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace krimble {

class Engine;

class InputModule : public EngineModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::INPUT;
    static constexpr int kButtons = 3;

    explicit InputModule(Engine& engine);

    // Feed ------------------------------------------------------------------------------------
    void PointerDown(float x, float y, int button = 0);
    void PointerMove(float x, float y);
    /// Releases at the last fed pointer position.
    void PointerUp(int button = 0);
    void PointerUp(float x, float y, int button = 0);
    void Scroll(float notches);
    /// An unknown key name is reported with one log line and dropped.
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    /// The game lost the player (the window lost focus, the app went to the background) or has
    /// them back.
    void Focus(bool focused);
    /// Any event (replays); checked like the calls above.
    void Push(const InputEvent& e);
    std::size_t pending() const { return queue_.size(); }

    /// Called with every event as it is applied, with the frame number (Time::frameCount).
    using Recorder = std::function<void(const InputEvent&, std::int64_t frame)>;
    void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
    /// Called with every event right after the state took it (the UI dispatches from here).
    /// Listeners run in the order they were added; returns an id for RemoveListener.
    using Listener = std::function<void(const InputEvent&)>;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // State -----------------------------------------------------------------------------------
    Vector2 pointerPosition() const { return position_; }
    /// Pixels moved this frame.
    Vector2 pointerDelta() const { return delta_; }
    /// Notches scrolled this frame.
    float scrollDelta() const { return scroll_; }
    bool ButtonHeld(int button) const;
    bool ButtonPressedThisFrame(int button) const;
    bool ButtonReleasedThisFrame(int button) const;
    bool KeyHeld(KeyCode key) const;
    bool KeyPressedThisFrame(KeyCode key) const;
    bool KeyReleasedThisFrame(KeyCode key) const;
    bool AnyKeyHeld() const { return keysHeld_.any(); }
    bool AnyKeyPressedThisFrame() const { return keysDown_.any(); }
    /// Whether the game has the player's attention (true until a FOCUS_LOST).
    bool focused() const { return focused_; }
    /// The focus was lost in this frame's input phase (even if it came back in the same phase).
    bool FocusLostThisFrame() const { return focusLost_; }

    /// "Mouse X" / "Mouse Y" = pixels moved this frame × this (0.1 by default).
    float mouseSensitivity = 0.1f;

    void OnInput() override;
    void OnRelaunch() override;

private:
    void Apply(const InputEvent& e);

    Engine& engine_;
    std::deque<InputEvent> queue_;
    Vector2 fedPosition_{0, 0};
    Vector2 position_{0, 0};
    Vector2 delta_{0, 0};
    float scroll_ = 0;
    bool focused_ = true;
    bool focusLost_ = false;
    std::array<bool, kButtons> held_{}, down_{}, up_{};
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::COUNT);
    std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
    Recorder recorder_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace krimble
