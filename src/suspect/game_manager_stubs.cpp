// Operations not built yet; each moves to its behaviour's file when it is.
#include "suspect/game_manager.h"

namespace krimble {

void GameManager::Awake() {}
void GameManager::OnLaughsEnd() {}
void GameManager::OnLaughsEndONCE() {}
void GameManager::DialogKapat() {}
void GameManager::OnLaughs() {}
void GameManager::OnLaughsONCE() {}
void GameManager::MusteriGetir() {}
void GameManager::MusteriKabulBt() {}
void GameManager::TusaBasti(int) {}
void GameManager::PolisBitti(const std::string&) {}
Sequence GameManager::SifreTamam() { co_return; }
Sequence GameManager::Korkut() { co_return; }
Sequence GameManager::Oldu() { co_return; }
Sequence GameManager::Kacti() { co_return; }

}  // namespace krimble
