/*
 * Mirrors the manager's `tortureDeger` on a fill image every fixed step. The clamped value sets
 * the fill, while the raw value picks the colour band: neutral, warning or flashing. The flash
 * clock runs only in the top band and is zeroed in the other two, so each entry into that band
 * starts a new flash.
 */
#include "caseflow/restraint_meter.h"

#include "caseflow/krimble_manager.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace krimble {

void RestraintMeter::Describe(Reflect& r) {
    r.Field("fill", fill);
    r.Field("neutralColor", neutralColor);
    r.Field("warningColor", warningColor);
    r.Field("dangerColor", dangerColor);
    r.Field("flashFrom", flashFrom);
    r.Field("flashRate", flashRate);
}

void RestraintMeter::CheckContract(ContractReport& report) const {
    if (!fill) report.Problem(*this, "fill", "needs the meter's fill image");
}

void RestraintMeter::FixedUpdate() {
    const KrimbleManager* km = KrimbleManager::instance;
    if (!fill || !km) return;
    const float value = km->tortureDeger;
    fill->fillAmount = std::clamp(value, 0.f, 1.f);
    // The bands are tested from the bottom up, so a `flashFrom` at or below kHandcuffWarning
    // leaves no steady warning band.
    if (value < KrimbleManager::kHandcuffWarning) {
        flashClock_ = 0.f;
        fill->color = neutralColor;
    } else if (value < flashFrom) {
        flashClock_ = 0.f;
        fill->color = warningColor;
    } else {
        // Starts on the danger colour, then alternates every half flash.
        const bool danger = std::fmod(flashClock_ * flashRate, 1.f) < 0.5f;
        // At a flashRate of 2, a clock of 0.2 s gives 0.4 and the danger colour, 0.3 s gives 0.6
        // and the warning colour; a full cycle lasts 0.5 s.
        fill->color = danger ? dangerColor : warningColor;
        flashClock_ += Time::deltaTime();
    }
}

}  // namespace krimble
