// Operations not built yet; each moves to its behaviour's file when it is.
#include "office/unlock_manager.h"

namespace krimble {

void UnlockManager::Awake() {}
void UnlockManager::Start() {}
void UnlockManager::Update() {}
void UnlockManager::ShowDialog() {}
void UnlockManager::HideDialog() {}
void UnlockManager::OnOpenUpgrade() {}
void UnlockManager::OnOffUpgrade() {}
void UnlockManager::OpenPeople(bool) {}
void UnlockManager::ClosePeople() {}
void UnlockManager::UnlockNextFurniture() {}
void UnlockManager::UnlockNextDecor() {}
void UnlockManager::UnlockNextTortune() {}
// RegisterRewardGrants calls this with 0, 1 or 2, the line numbers of upgrade_line.h, just before
// it marks the view as granted.
void UnlockManager::UpgradeAfterADS(int) {}
void UnlockManager::SetCanvas() {}
void UnlockManager::PrefChecks() {}
void UnlockManager::OpenReleatedObjects() {}
void UnlockManager::OpenReleatedFurnishings() {}
void UnlockManager::OpenReleatedDecors() {}
void UnlockManager::OpenTortureTables() {}
void UnlockManager::CloseFurnishings() {}
void UnlockManager::CloseDecors() {}
void UnlockManager::CloseTortureTables() {}
// The co_return makes this body a coroutine, so a caller still receives a Sequence, one that ends
// without waiting or touching the object.
Sequence UnlockManager::waitandOpenObject(GameObject*, std::string) { co_return; }
// This and the next two are looked up by the strings in LineOf, so their registered names must
// stay the same.
void UnlockManager::GetMasaEfekt() {}
void UnlockManager::GetDekorEfekt() {}
void UnlockManager::GetISkenceEfekt() {}

}  // namespace krimble
