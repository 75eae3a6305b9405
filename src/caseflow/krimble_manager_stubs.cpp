// Operations not built yet; each moves to its behaviour's file when it is.
#include "caseflow/krimble_manager.h"

namespace krimble {

void KrimbleManager::Awake() {}
void KrimbleManager::Start() {}
void KrimbleManager::NextTask() {}
void KrimbleManager::StartGame() {}
Sequence KrimbleManager::AfterStartGame() { co_return; }
void KrimbleManager::GetPlayer() {}
void KrimbleManager::SetPlayer() {}
void KrimbleManager::UpdateCoinTexts() {}

void KrimbleManager::OnTorture(Controller::CONTROL_MOD) {}
void KrimbleManager::TortureExit() {}
void KrimbleManager::MeterStep(float) {}
void KrimbleManager::CompleteStage(int, float) {}
Sequence KrimbleManager::AsamaTamamlandi() { co_return; }
void KrimbleManager::IpucuSayacArttir(Transform*) {}
void KrimbleManager::IpucuPanelAc() {}
Sequence KrimbleManager::Fail() { co_return; }

}  // namespace krimble
