// Operations not built yet; each moves to its behaviour's file when it is.
#include "suspect/touch_manager.h"

namespace krimble {

void TouchManager::Awake() {}
void TouchManager::Start() {}
void TouchManager::FixedUpdate() {}
void TouchManager::OnPointerDown(const PointerEvent&) {}
void TouchManager::OnPointerUp(const PointerEvent&) {}
void TouchManager::SetSilah(int) {}
void TouchManager::SetSilah() {}
void TouchManager::GameComplete() {}
void TouchManager::OnKrimbleFail() {}
void TouchManager::AracShowRW() {}
void TouchManager::OnSetArac(int) {}

}  // namespace krimble
