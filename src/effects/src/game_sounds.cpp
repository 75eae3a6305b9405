/*
 * Builds sound names from a fixed stem, a variant and, for some, a number clamped to 1 to 3, so a
 * count outside that range still yields a name from the same set.
 */
#include "effects/game_sounds.h"

#include <algorithm>

namespace krimble::game_sounds {
namespace {

const char* Sex(bool female) { return female ? "female" : "male"; }

const char* LaughKind(MEKANIK m) {
    switch (m) {
        case MEKANIK::SULAMA: return "spray";
        case MEKANIK::KOKU: return "sniff";
        case MEKANIK::DONDURMA: return "shiver";
        // Leaves the switch for the shared return, which also serves values without a case.
        case MEKANIK::GIDIKLAMA: break;
    }
    return "giggle";
}

}  // namespace

std::string Laugh(MEKANIK mechanic, bool female, int stagesDone) {
    // Laugh(KOKU, true, 1) gives "laugh_sniff_female_2"; with 5 stages done, 6 is clamped to 3.
    return std::string("laugh_") + LaughKind(mechanic) + "_" + Sex(female) + "_" +
           std::to_string(std::clamp(stagesDone + 1, 1, 3));
}

std::string Confession(bool female, int stage) {
    return std::string("confession_") + Sex(female) + "_" + std::to_string(std::clamp(stage, 1, 3));
}

std::string Strain(bool female) { return std::string("restraint_strain_") + Sex(female); }

std::string BreakFree(bool female) { return std::string("break_free_") + Sex(female); }

std::string KeypadBeep(int digit) { return "keypad_beep_" + std::to_string(std::clamp(digit, 1, 3)); }

}  // namespace krimble::game_sounds
