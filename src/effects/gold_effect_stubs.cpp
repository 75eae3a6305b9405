// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/gold_effect.h"

namespace krimble {

void GoldEffect::OnEnable() {}

}  // namespace krimble
