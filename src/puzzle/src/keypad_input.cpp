// Reading a press for the keypad: one ray from the main camera per press. The key handling
// itself lives in key_press.cpp, apart from the input header, whose Key enumeration shares its
// name with the key component.

#include "puzzle/eastage.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace krimble {
namespace {

constexpr float kPressReach = 30.f;

}  // namespace

GameObject* Eastage::PressedObject() const {
    RaycastHit hit;
    const Vector3 pointer = Input::mousePosition();
    if (!Physics::RaycastFromCamera(Camera::main(), Vector2(pointer.x, pointer.y), kPressReach, ButtonValueLayer, hit))
        return nullptr;
    return hit.gameObject;
}

// The enter button is tested after the keys, so the press that types the third digit of a phone
// or cabinet code cannot also confirm it (it hits the key, not the button). While game time
// stands still (the pause panel is up, the app is away, the social SDK covers the game) the device
// takes no press: its ray would go through the panel to the key behind it.
void Eastage::Update() {
    if (!Input::GetMouseButtonDown(0) || Time::timeScale() == 0.f) return;
    if (IsOnce) KeyPress();
    if (IsEnterButton) EnterPress();
}

}  // namespace krimble
