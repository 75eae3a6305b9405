// Operations not built yet; each moves to its behaviour's file when it is.
#include "effects/simple_rotator.h"

namespace krimble {

void SimpleRotator::Update() {}

}  // namespace krimble
