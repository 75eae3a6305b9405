/*
 * Answers the static Input queries of game code from the current engine's InputModule. It holds no
 * input state: each call looks the module up and reads its flags, while axes and touches are
 * worked out from those flags on the spot. Key names are turned into a KeyCode first, and unknown
 * key or axis names are logged and then read as idle.
 */
#include "platform/input/input.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_module.h"

#include <set>
#include <string>

namespace krimble {
namespace {

InputModule& M() { return Engine::Current().Module<InputModule>(); }

// One error line per unknown name, not one per frame.
void ReportOnce(const char* what, std::string_view name) {
    // The transparent std::less<> lets count look up a string_view without building a string on
    // each call.
    static std::set<std::string, std::less<>> reported;
    if (reported.count(name)) return;
    reported.emplace(name);
    Log::Error("Input: unknown {} '{}'", what, name);
}

// An unknown name comes back as NONE, for which the module's key queries answer false.
KeyCode Named(std::string_view name) {
    const KeyCode k = KeyFromName(name);
    if (k == KeyCode::NONE) ReportOnce("key", name);
    return k;
}

// Either key of a side counts, and opposite sides cancel: left and D held together give 1 - 1 = 0.
float KeyAxis(const InputModule& m, KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    const float pos = m.KeyHeld(pos1) || m.KeyHeld(pos2) ? 1.f : 0.f;
    const float neg = m.KeyHeld(neg1) || m.KeyHeld(neg2) ? 1.f : 0.f;
    return pos - neg;
}

}  // namespace

Vector3 Input::mousePosition() { return Vector3(M().pointerPosition(), 0.f); }
bool Input::GetMouseButtonDown(int b) { return M().ButtonPressedThisFrame(b); }
bool Input::GetMouseButtonUp(int b) { return M().ButtonReleasedThisFrame(b); }
bool Input::GetMouseButton(int b) { return M().ButtonHeld(b); }
Vector2 Input::mouseScrollDelta() { return {0.f, M().scrollDelta()}; }

float Input::GetAxis(std::string_view axis) {
    const InputModule& m = M();
    if (axis == "Mouse X") return m.pointerDelta().x * m.mouseSensitivity;
    if (axis == "Mouse Y") return m.pointerDelta().y * m.mouseSensitivity;
    // One notch gives 0.1; mouseSensitivity is not applied here.
    if (axis == "Mouse ScrollWheel") return m.scrollDelta() * 0.1f;
    if (axis == "Horizontal") return KeyAxis(m, KeyCode::LEFT_ARROW, KeyCode::A, KeyCode::RIGHT_ARROW, KeyCode::D);
    if (axis == "Vertical") return KeyAxis(m, KeyCode::DOWN_ARROW, KeyCode::S, KeyCode::UP_ARROW, KeyCode::W);
    ReportOnce("axis", axis);
    return 0.f;
}

bool Input::GetKeyDown(KeyCode k) { return M().KeyPressedThisFrame(k); }
bool Input::GetKey(KeyCode k) { return M().KeyHeld(k); }
bool Input::GetKeyUp(KeyCode k) { return M().KeyReleasedThisFrame(k); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
bool Input::GetKey(std::string_view name) { return GetKey(Named(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }
bool Input::anyKey() { return M().AnyKeyHeld(); }
bool Input::anyKeyDown() { return M().AnyKeyPressedThisFrame(); }

// Button 0 stands for the single touch. It still counts in the frame of its release, when it is no
// longer held, so that GetTouch can report ENDED.
int Input::touchCount() {
    const InputModule& m = M();
    return m.ButtonHeld(0) || m.ButtonReleasedThisFrame(0) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    if (index != 0 || touchCount() == 0) return t;
    const InputModule& m = M();
    t.position = m.pointerPosition();
    t.deltaPosition = m.pointerDelta();
    // Press and release are tested before movement, so a finger that lifts while moving reports
    // ENDED. When no case fits, the phase keeps Touch's default.
    if (m.ButtonPressedThisFrame(0)) t.phase = TouchPhase::BEGAN;
    else if (m.ButtonReleasedThisFrame(0)) t.phase = TouchPhase::ENDED;
    else if (t.deltaPosition != Vector2(0)) t.phase = TouchPhase::MOVED;
    return t;
}

}  // namespace krimble
