/*
 * Queues fed input and turns it into per-frame state. The feed calls build an InputEvent and go
 * through Push, which drops bad keys and buttons; OnInput then clears last frame's flags and
 * applies queued events in order, handing each one to the recorder and then the listeners. The
 * queries read what Apply left behind until the next OnInput.
 */
#include "platform/input/input_module.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <algorithm>

namespace krimble {
namespace {

// Guards the indexing of the button arrays, both for queries and for events in Push.
bool ValidButton(int b) { return b >= 0 && b < InputModule::kButtons; }

}  // namespace

InputModule::InputModule(Engine& engine) : engine_(engine) {}

void InputModule::PointerDown(float x, float y, int button) {
    Push({InputEventKind::POINTER_DOWN, {x, y}, 0, button, {}});
}

void InputModule::PointerMove(float x, float y) { Push({InputEventKind::POINTER_MOVE, {x, y}, 0, 0, {}}); }

// Uses the last fed position, not position_, which lags behind while moves are still queued; a
// release there would otherwise drag the pointer back.
void InputModule::PointerUp(int button) { PointerUp(fedPosition_.x, fedPosition_.y, button); }

void InputModule::PointerUp(float x, float y, int button) {
    Push({InputEventKind::POINTER_UP, {x, y}, 0, button, {}});
}

void InputModule::Scroll(float notches) { Push({InputEventKind::SCROLL, {}, notches, 0, {}}); }

void InputModule::KeyDown(std::string_view name) { Push({InputEventKind::KEY_DOWN, {}, 0, 0, std::string(name)}); }

void InputModule::KeyUp(std::string_view name) { Push({InputEventKind::KEY_UP, {}, 0, 0, std::string(name)}); }

void InputModule::Focus(bool focused) {
    Push({focused ? InputEventKind::FOCUS_GAINED : InputEventKind::FOCUS_LOST, {}, 0, 0, {}});
}

// The checks here are what lets OnInput and Apply index the button and key arrays without testing
// again, so events must enter the queue through this method.
void InputModule::Push(const InputEvent& e) {
    if (e.IsKey() && KeyFromName(e.key) == KeyCode::NONE) {
        Log::Error("Input: unknown key '{}' (see platform/input/key.h for the names)", e.key);
        return;
    }
    if (e.IsPointer() && !ValidButton(e.button)) {
        Log::Error("Input: pointer button {} is not 0, 1 or 2", e.button);
        return;
    }
    // Updated at feeding time and only for accepted events, ready for a PointerUp without
    // coordinates.
    if (e.IsPointer()) fedPosition_ = e.position;
    queue_.push_back(e);
}

// Ids count up from 1 and are not reused after a removal; an id that matches nothing makes
// RemoveListener do nothing.
int InputModule::AddListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void InputModule::RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

bool InputModule::ButtonHeld(int b) const { return ValidButton(b) && held_[static_cast<std::size_t>(b)]; }
bool InputModule::ButtonPressedThisFrame(int b) const { return ValidButton(b) && down_[static_cast<std::size_t>(b)]; }
bool InputModule::ButtonReleasedThisFrame(int b) const { return ValidButton(b) && up_[static_cast<std::size_t>(b)]; }
// COUNT is one past the last bit, and the bitset's operator[] does no bounds check.
bool InputModule::KeyHeld(KeyCode k) const { return k != KeyCode::NONE && k != KeyCode::COUNT && keysHeld_[static_cast<std::size_t>(k)]; }
bool InputModule::KeyPressedThisFrame(KeyCode k) const {
    return k != KeyCode::NONE && k != KeyCode::COUNT && keysDown_[static_cast<std::size_t>(k)];
}
bool InputModule::KeyReleasedThisFrame(KeyCode k) const {
    return k != KeyCode::NONE && k != KeyCode::COUNT && keysUp_[static_cast<std::size_t>(k)];
}

void InputModule::OnInput() {
    // Only the per-frame values are cleared; held buttons and keys, the position and the focus
    // carry over.
    down_ = {};
    up_ = {};
    keysDown_.reset();
    keysUp_.reset();
    delta_ = {0, 0};
    scroll_ = 0;
    focusLost_ = false;
    std::array<bool, kButtons> buttonChanged{};
    std::bitset<kKeys> keyChanged;
    const std::int64_t frame = engine_.time().frameCount;
    // Listeners may feed more events; those join this frame's run unless they collide too.
    while (!queue_.empty()) {
        // A copy, because pop_front destroys the queued event before Apply, the recorder and the
        // listeners use it.
        const InputEvent e = queue_.front();
        const bool buttonEdge = e.kind == InputEventKind::POINTER_DOWN || e.kind == InputEventKind::POINTER_UP;
        const auto b = static_cast<std::size_t>(e.button);
        const auto k = static_cast<std::size_t>(e.IsKey() ? KeyFromName(e.key) : KeyCode::NONE);
        // Leaves the event at the front, so it and all behind it wait. With "a" down, "a" up, "b"
        // down queued, this frame takes the first event and the next frame takes the other two.
        if (buttonEdge && buttonChanged[b]) break;
        if (e.IsKey() && keyChanged[k]) break;
        queue_.pop_front();
        // Compared with the state after Apply, so that only a real change blocks the button or
        // key. A repeated KEY_DOWN of a held key changes nothing, and a KEY_UP behind it can still
        // apply in this frame.
        const bool wasHeld = buttonEdge ? held_[b] : e.IsKey() && keysHeld_[k];
        Apply(e);
        if (buttonEdge && held_[b] != wasHeld) buttonChanged[b] = true;
        if (e.IsKey() && keysHeld_[k] != wasHeld) keyChanged[k] = true;
        if (recorder_) recorder_(e, frame);
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(e);
    }
}

void InputModule::Apply(const InputEvent& e) {
    const auto b = static_cast<std::size_t>(e.button);
    switch (e.kind) {
        case InputEventKind::POINTER_DOWN:
            position_ = e.position;
            if (!held_[b]) down_[b] = true;
            held_[b] = true;
            break;
        case InputEventKind::POINTER_MOVE:
            // Adds up over the frame: from (10, 10), moves to (15, 10) and (18, 12) give (5, 0) +
            // (3, 2) = (8, 2).
            delta_ += e.position - position_;
            position_ = e.position;
            break;
        case InputEventKind::POINTER_UP:
            delta_ += e.position - position_;
            position_ = e.position;
            // A release without a press raises no flag.
            if (held_[b]) up_[b] = true;
            held_[b] = false;
            break;
        case InputEventKind::SCROLL: scroll_ += e.scroll; break;
        case InputEventKind::KEY_DOWN: {
            const auto k = static_cast<std::size_t>(KeyFromName(e.key));
            if (!keysHeld_[k]) keysDown_[k] = true;  // a held key's repeats are no new press
            keysHeld_[k] = true;
            break;
        }
        case InputEventKind::KEY_UP: {
            const auto k = static_cast<std::size_t>(KeyFromName(e.key));
            if (keysHeld_[k]) keysUp_[k] = true;
            keysHeld_[k] = false;
            break;
        }
        case InputEventKind::FOCUS_LOST:
            // Counts only a change from focused to unfocused, and stays set if FOCUS_GAINED
            // follows in the same phase.
            focusLost_ = focusLost_ || focused_;
            focused_ = false;
            break;
        case InputEventKind::FOCUS_GAINED:
            focused_ = true;
            break;
    }
}

// Drops queued events and goes back to nothing held and focused, without raising any released
// flags. The pointer position, the recorder and the listeners are kept.
void InputModule::OnRelaunch() {
    queue_.clear();
    held_ = down_ = up_ = {};
    keysHeld_.reset();
    keysDown_.reset();
    keysUp_.reset();
    delta_ = {0, 0};
    scroll_ = 0;
    focused_ = true;
    focusLost_ = false;
}

}  // namespace krimble
