/*
 * Translates SDL events into calls on the engine's input module, in screen pixels with y up. A
 * single holder, nobody, the mouse or one finger, decides which presses, moves and releases reach
 * the main pointer: a press takes it only when it is free, and only the same holder's release
 * frees it. Feed drives this state and Lift ends a hold early, while PressPoint and IsPointerMove
 * only read it. A caller that wants to divert a press must therefore ask PressPoint before feeding
 * the event.
 */
#include "sdl_input.h"

#include "platform/input/input_module.h"

#include <algorithm>
#include <string>

namespace krimble {
namespace {

// SDL numbers the middle button 2 and the right one 3, so the engine's order needs a mapping
// rather than a subtraction. Other buttons give -1, which Feed swallows.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// The views point at static strings or literals, so they stay valid after the call. The range
// checks rely on SDL giving letters, digits, F1 to F12 and keypad 1 to 9 consecutive codes.
std::string_view SdlKeyName(SDL_Keycode key) {
    static const std::string kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                           "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static const std::string kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const std::string kPad[] = {"[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
    static const std::string kF[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
    if (key >= SDLK_0 && key <= SDLK_9) return kDigits[key - SDLK_0];
    if (key >= SDLK_F1 && key <= SDLK_F12) return kF[key - SDLK_F1];
    // Keypad 7 is 6 past keypad 1, and the added 1 lands on "[7]". Keypad 0 comes after 9 in SDL's
    // codes, so it has a case of its own below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kPad[key - SDLK_KP_1 + 1];
    switch (key) {
        case SDLK_KP_0: return kPad[0];
        case SDLK_KP_ENTER: return "[enter]";
        case SDLK_SPACE: return "space";
        case SDLK_RETURN: return "return";
        case SDLK_ESCAPE: return "escape";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_TAB: return "tab";
        case SDLK_DELETE: return "delete";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_MINUS: return "-";
        case SDLK_EQUALS: return "=";
        case SDLK_COMMA: return ",";
        case SDLK_PERIOD: return ".";
        case SDLK_SLASH: return "/";
        default: return {};
    }
}

// Scaling comes before the flip because screenHeight is in pixels: at scale 2 and height 1200, the
// window point (100, 50) becomes (200, 1100).
Vector2 ScreenPoint(Sint32 x, Sint32 y, const Vector2& scale, int screenHeight) {
    return {static_cast<float>(x) * scale.x, static_cast<float>(screenHeight) - static_cast<float>(y) * scale.y};
}

Vector2 TouchPoint(float x, float y, const PointerSpace& space) {
    // SDL can report a finger a little outside the window as it slides off an edge.
    const float cx = std::clamp(x, 0.f, 1.f), cy = std::clamp(y, 0.f, 1.f);
    // On a 1000 x 800 screen, a touch at (0.25, 0.25) lands on (250, 600).
    return {cx * static_cast<float>(space.screenWidth), (1.f - cy) * static_cast<float>(space.screenHeight)};
}

// The holder is tested as well because touch_ and finger_ keep their old values after a release.
// Both ids must match, so a finger on another touch device is not taken for the held one.
bool SdlInput::IsHeldFinger(const SDL_TouchFingerEvent& f) const {
    return holder_ == Holder::FINGER && f.touchId == touch_ && f.fingerId == finger_;
}

// Applies the same conditions under which Feed would start a left-button or finger press, without
// taking the pointer; the two must be changed together.
std::optional<Vector2> SdlInput::PressPoint(const SDL_Event& e, const PointerSpace& space) const {
    if (holder_ != Holder::NONE) return std::nullopt;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        return ScreenPoint(e.button.x, e.button.y, space.scale, space.screenHeight);
    if (e.type == SDL_FINGERDOWN && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
        return TouchPoint(e.tfinger.x, e.tfinger.y, space);
    return std::nullopt;
}

// A mouse moves the pointer both while dragging and while merely hovering, but not under a finger.
// A finger counts only while it is the one holding.
bool SdlInput::IsPointerMove(const SDL_Event& e) const {
    if (e.type == SDL_MOUSEMOTION)
        return e.motion.which != SDL_TOUCH_MOUSEID && holder_ != Holder::FINGER;
    return e.type == SDL_FINGERMOTION && IsHeldFinger(e.tfinger);
}

// Uses the release that takes no position, as there is no event to read one from. With the holder
// cleared, a release that does arrive later is ignored and the engine does not get a second one.
void SdlInput::Lift(InputModule& input) {
    if (holder_ == Holder::NONE) return;
    holder_ = Holder::NONE;
    input.PointerUp(0);
}

bool SdlInput::Feed(InputModule& input, const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Ignored input still returns true: the result tells what kind of event it was, not
            // whether it had an effect.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int b = ButtonIndex(e.button.button);
            if (b < 0) return true;
            const Vector2 p = ScreenPoint(e.button.x, e.button.y, space.scale, space.screenHeight);
            // Only the left button competes for the pointer; right and middle clicks pass through
            // even while a finger holds it.
            if (b == 0) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A press needs a free pointer and a release needs the mouse to be its holder. If
                // a finger is down, a left click fails the first test, the holder stays FINGER,
                // and the click's release then fails the second, so the engine sees neither half.
                if (down ? holder_ != Holder::NONE : holder_ != Holder::MOUSE) return true;
                holder_ = down ? Holder::MOUSE : Holder::NONE;
            }
            if (e.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(p.x, p.y, b);
            else input.PointerUp(p.x, p.y, b);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (IsPointerMove(e)) {
                const Vector2 p = ScreenPoint(e.motion.x, e.motion.y, space.scale, space.screenHeight);
                input.PointerMove(p.x, p.y);
            }
            return true;
        case SDL_FINGERDOWN:
            // The ids are remembered so that later motion and release can be matched to this
            // finger; a second finger finds the holder taken and leaves them untouched.
            if (holder_ == Holder::NONE && e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                holder_ = Holder::FINGER;
                touch_ = e.tfinger.touchId;
                finger_ = e.tfinger.fingerId;
                const Vector2 p = TouchPoint(e.tfinger.x, e.tfinger.y, space);
                input.PointerDown(p.x, p.y, 0);
            }
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A finger that was ignored when it went down fails this test for its motion and
            // release too.
            if (IsHeldFinger(e.tfinger)) {
                const Vector2 p = TouchPoint(e.tfinger.x, e.tfinger.y, space);
                if (e.type == SDL_FINGERMOTION) {
                    input.PointerMove(p.x, p.y);
                } else {
                    holder_ = Holder::NONE;
                    input.PointerUp(p.x, p.y, 0);
                }
            }
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) input.Scroll(static_cast<float>(e.wheel.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The engine gets one KeyDown and one KeyUp however long the key is held.
            if (e.key.repeat) return true;  // a held key is one press
            const std::string_view name = SdlKeyName(e.key.keysym.sym);
            if (name.empty()) return true;
            if (e.type == SDL_KEYDOWN) input.KeyDown(name);
            else input.KeyUp(name);
            return true;
        }
        // The window losing the player, and the app going to the background on a phone.
        case SDL_WINDOWEVENT:
            // Focus leaves the holder as it is; ending a held press is Lift's job. Other window
            // events, such as a resize, return false so the caller can handle them.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Focus(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.Focus(true);
            else return false;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            input.Focus(false);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            input.Focus(true);
            return true;
        default:
            return false;
    }
}

}  // namespace krimble
