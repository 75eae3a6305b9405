// Operations not built yet; each moves to its behaviour's file when it is.
#include "puzzle/key.h"

namespace krimble {

void Key::Start() {}
void Key::TrueClick() {}
void Key::ErorClick() {}
void Key::TrueDefault() {}
void Key::ErorDefault() {}

}  // namespace krimble
