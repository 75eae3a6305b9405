// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/rotate.h"

namespace krimble {

void Rotate::Update() {}

}  // namespace krimble
