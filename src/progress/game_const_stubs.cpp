// Operations not built yet; each moves to its behaviour's file when it is.
#include "progress/game_const.h"

namespace krimble {

void GameConst::Awake() {}

int GameConst::isUnlocked(int) { return 0; }
void GameConst::SetUnlocked(int, int) {}
bool GameConst::showItemPrize() { return false; }
std::string GameConst::coinText() { return {}; }

ProblemELECTRONIC GameConst::CurrentElectronicProblem() const { return {}; }
void GameConst::CurrentElectronicProblem(const ProblemELECTRONIC&) {}
ProblemSELECT GameConst::CurrentSelectProblem() const { return {}; }
void GameConst::CurrentSelectProblem(const ProblemSELECT&) {}
ProblemCASE GameConst::CurrentCaseProblem() const { return {}; }
void GameConst::CurrentCaseProblem(const ProblemCASE&) {}

void GameConst::RandomList() {}

}  // namespace krimble
