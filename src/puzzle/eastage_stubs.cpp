// Operations not built yet; each moves to its behaviour's file when it is.
#include "puzzle/eastage.h"

namespace krimble {

void Eastage::Awake() {}
void Eastage::Update() {}
void Eastage::ModController() {}
void Eastage::SelectModButtonController(ButtonValue*) {}
void Eastage::PasswordControll() {}
Sequence Eastage::MoveObject(GameObject*) { co_return; }
void Eastage::PosTamam() {}
void Eastage::KameraBackPos() {}
void Eastage::KameraBackPos2() {}
void Eastage::WinPanel() {}
void Eastage::FailPanel() {}
void Eastage::DelayWin() {}
void Eastage::DelayFail() {}

}  // namespace krimble
