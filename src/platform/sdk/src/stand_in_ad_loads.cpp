// Loading and readiness of the stand-in's full-screen units.

#include "platform/core/time.h"
#include "platform/sdk/stand_in_ads.h"

namespace krimble {
// Format and identifier together form the key: one identifier used for both formats has two
// separate records. A missing record is added.
StandInAds::Unit& StandInAds::UnitFor(AdFormat format, const std::string& id) {
    for (Unit& u : units_)
        if (u.format == format && u.id == id) return u;
    units_.push_back(Unit{format, id});
    return units_.back();
}

// Unlike UnitFor this adds nothing, so asking about readiness leaves no record behind.
const StandInAds::Unit* StandInAds::FindUnit(AdFormat format, const std::string& id) const {
    for (const Unit& u : units_)
        if (u.format == format && u.id == id) return &u;
    return nullptr;
}

void StandInAds::QueueLoaded(AdFormat format, const std::string& unit) {
    // The event is queued, not raised inside the caller's call. The identifier is captured by copy
    // because the lambda can outlive the argument.
    Queue([this, format, unit] { Events(format).loaded.Raise(unit); });
}

void StandInAds::QueueLoadFailed(AdFormat format, const std::string& unit, AdError error) {
    Queue([this, format, unit, error] { Events(format).loadFailed.Raise(unit, error); });
}

// Decides the outcome at request time and leaves delivery to ResolveLoads once `due` is reached.
// In automatic mode a draw settles the fill: with a fillRate of 0.8, a draw of 0.85 means NO_FILL
// and 0.3 means a fill. No draw is used up in manual mode or when an earlier branch returns.
void StandInAds::Load(AdFormat format, const std::string& unit) {
    Control& c = control(format);
    ++c.loadRequests;
    if (unit.empty()) {
        QueueLoadFailed(format, unit, AdError::INVALID_UNIT);
        return;
    }
    if (state_ != State::RUNNING) {
        QueueLoadFailed(format, unit, AdError::NOT_INITIALIZED);
        return;
    }
    Unit& u = UnitFor(format, unit);
    // A repeated request is counted above but starts no second load and raises no event.
    if (u.loaded || u.loading) return;
    // `forced` has three states; comparing with true leaves out both "forced not ready" and "not
    // forced".
    if (c.forced == true) {
        u.loaded = true;
        QueueLoaded(format, unit);
        return;
    }
    const double now = Now();
    u.loading = true;
    if (Application::internetReachability() == Application::Reachability::NOT_REACHABLE) {
        // A device without a network fails at once; it does not wait for a server.
        u.outcome = AdError::NO_INTERNET;
        u.due = now;
        return;
    }
    if (c.failLoads != FailMode::OFF) {
        u.outcome = c.failLoadError;
        // NEXT is used up by the first load it fails.
        if (c.failLoads == FailMode::NEXT) c.failLoads = FailMode::OFF;
        u.due = auto_ ? now + config_.loadLatency : now;
        return;
    }
    // Manual mode has no fill: the script decides with ForceReady.
    u.outcome = auto_ && NextDraw() >= config_.fillRate ? AdError::NO_FILL : AdError::NONE;
    u.due = now + config_.loadLatency;
}

void StandInAds::ResolveLoads(double now) {
    for (Unit& u : units_) {
        // The slack lets a load through when rounding leaves the clock a hair short of `due`.
        if (!u.loading || now + kClockSlack < u.due) continue;
        // Failures are delivered in manual mode too; only a successful load waits for the script.
        if (u.outcome != AdError::NONE) {
            u.loading = false;
            QueueLoadFailed(u.format, u.id, u.outcome);
            continue;
        }
        // The unit stays in loading and is looked at again on each call, so it can fill as soon as
        // the block is lifted.
        if (!auto_ || control(u.format).forced == false) continue;  // waits for the script
        u.loading = false;
        u.loaded = true;
        QueueLoaded(u.format, u.id);
    }
}

bool StandInAds::IsReady(AdFormat format, const std::string& unit) const {
    if (state_ != State::RUNNING || unit.empty()) return false;
    // A forced answer wins over the unit's own state, even for a unit that was never loaded.
    const std::optional<bool> forced = control(format).forced;
    if (forced) return *forced;
    const Unit* u = FindUnit(format, unit);
    return u && u->loaded;
}

void StandInAds::ForceReady(AdFormat format, bool ready) {
    control(format).forced = ready;
    for (Unit& u : units_) {
        if (u.format != format) continue;
        if (ready) {
            u.loading = false;
            // Units already loaded get no second loaded event.
            if (!u.loaded) {
                u.loaded = true;
                QueueLoaded(format, u.id);
            }
        } else {
            u.loaded = false;  // a load in flight stays, but cannot fill while forced
        }
    }
}

// Removes only the override; units that ForceReady marked as loaded stay loaded.
void StandInAds::ClearForcedReady(AdFormat format) { control(format).forced.reset(); }

void StandInAds::FailLoads(AdFormat format, FailMode mode, AdError error) {
    Control& c = control(format);
    c.failLoads = mode;
    c.failLoadError = error;
    // Switching off affects later loads; outcomes already turned into failures are kept.
    if (mode == FailMode::OFF) return;
    for (Unit& u : units_) {
        // Loads already bound to fail are skipped, so NEXT is spent on one that would have
        // succeeded.
        if (u.format != format || !u.loading || u.outcome != AdError::NONE) continue;
        u.outcome = error;
        // In manual mode the failure falls due at once; in automatic mode the load keeps its
        // original time.
        if (!auto_) u.due = Now();
        if (c.failLoads == FailMode::NEXT) {
            c.failLoads = FailMode::OFF;
            break;
        }
    }
}

}  // namespace krimble
