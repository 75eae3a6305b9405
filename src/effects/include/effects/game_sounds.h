#pragma once
// The names of the game's sounds that depend on the moment: who the suspect is, which tool works
// them, how far the laugh meter has come. Fixed sounds are played by their names where they
// happen ("button_tap", "code_right", ...).

#include "suspect/tools.h"

#include <string>

namespace krimble::game_sounds {

/// The suspect's laugh at a tool of mechanic `mechanic`, louder and longer as more of the laugh
/// meter's stages are done (`stagesDone` 0, 1, 2 or more).
std::string Laugh(MEKANIK mechanic, bool female, int stagesDone);
/// The voice that opens the confession of stage `stage` (1 to 3).
std::string Confession(bool female, int stage);
/// The suspect strains at the handcuffs.
std::string Strain(bool female);
/// The suspect bursts the cuffs.
std::string BreakFree(bool female);
/// The keypad's beep for the `digit`-th digit typed (1 to 3; later digits beep as the third).
std::string KeypadBeep(int digit);

inline constexpr const char* kOfficeMusic = "music_office";
inline constexpr const char* kInterrogationMusic = "music_interrogation";

}  // namespace krimble::game_sounds
