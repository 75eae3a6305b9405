// Operations not built yet; each moves to its behaviour's file when it is.
#include "suspect/game_manager.h"

namespace krimble {

void GameManager::Awake() {}
void GameManager::OnLaughsEnd() {}
void GameManager::OnLaughsEndONCE() {}
void GameManager::DialogKapat() {}

}  // namespace krimble
