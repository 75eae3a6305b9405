#pragma once
// Where the game keeps its files on this machine.

#include <string>

namespace krimble {

/// $XDG_DATA_HOME/krimble when that is an absolute path, else ~/.local/share/krimble, else
/// "krimble" relative to the working folder. Nothing is created.
std::string DefaultDataFolder();

}  // namespace krimble
