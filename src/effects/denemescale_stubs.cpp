// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/denemescale.h"

namespace krimble {

void denemescale::Update() {}

}  // namespace krimble
