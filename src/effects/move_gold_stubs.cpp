// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/move_gold.h"

namespace krimble {

void MoveGold::Start() {}
void MoveGold::OnEnable() {}

}  // namespace krimble
