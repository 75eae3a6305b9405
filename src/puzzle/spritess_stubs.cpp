// Operations not built yet; each moves to its behaviour's file when it is.
#include "puzzle/spritess.h"

namespace krimble {

void Spritess::OnEnable() {}
void Spritess::CloseObj() {}

}  // namespace krimble
