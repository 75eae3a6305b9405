/*
 * Turns the stored coin count, read afresh each call, into text.
 */
#include "progress/game_const.h"

#include <string>

namespace krimble {

std::string GameConst::coinText() { return std::to_string(static_cast<int>(coin)); }

}  // namespace krimble
