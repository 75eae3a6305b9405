/*
 * Logs and counts vibration pulses in process-wide state, ignoring those of no positive length or
 * asked for while switched off, until Reset restores the start-up values.
 */
#include "platform/audio/vibration.h"

#include "platform/core/log.h"

namespace krimble {
namespace {

bool g_on = true;
int g_pulses = 0;

}  // namespace

void Vibration::SetOn(bool on) { g_on = on; }
bool Vibration::on() { return g_on; }

void Vibration::Pulse(int milliseconds, std::string_view why) {
    if (!g_on || milliseconds <= 0) return;
    ++g_pulses;
    Log::Info("vibrate {} ms: {}", milliseconds, why);
}

int Vibration::pulses() { return g_pulses; }

void Vibration::Reset() {
    g_on = true;
    g_pulses = 0;
}

}  // namespace krimble
