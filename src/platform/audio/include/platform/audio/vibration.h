#pragma once
// The phone's vibration motor. Where there is none (the desktop, headless runs) a stand-in takes
// each pulse and writes one info line, "vibrate 60 ms: break free", so that a run shows when a
// player's phone would have buzzed.

#include <string_view>

namespace krimble {

class Vibration {
public:
    /// The player's setting; pulses while off do nothing. On until set.
    static void SetOn(bool on);
    static bool on();
    /// One buzz of that length; `why` names the moment in the stand-in's line.
    static void Pulse(int milliseconds, std::string_view why);
    /// Pulses taken since the process started (or the last Reset).
    static int pulses();
    static void Reset();
};

}  // namespace krimble
