// Operations not built yet; each moves to its behaviour's file when it is.
#include "office/free_cam_upgrade.h"

namespace krimble {

void FreeCamUpgrade::Update() {}
void FreeCamUpgrade::OnPointerDown(const PointerEvent&) {}
void FreeCamUpgrade::OnPointerUp(const PointerEvent&) {}

}  // namespace krimble
