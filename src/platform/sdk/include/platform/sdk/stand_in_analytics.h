#pragma once
// The game analytics SDK we ship: progression events go to the event journal.

#include "platform/sdk/event_journal.h"
#include "platform/sdk/game_analytics.h"

#include <functional>

namespace krimble {

class StandInAnalytics final : public GameAnalytics {
public:
    /// `clock` stamps the events (the engine's real time since launch).
    StandInAnalytics(EventJournal& journal, std::function<double()> clock);

    void Initialize() override { ++initializations_; }
    bool IsInitialized() const override { return initializations_ > 0; }
    /// Recorded even before Initialize, so that nothing the game reports is lost.
    void SendProgression(ProgressionStatus status, std::string_view first, std::string_view second = {}) override;
    void Reset() override { initializations_ = 0; }

    int initializations() const { return initializations_; }

private:
    EventJournal& journal_;
    std::function<double()> clock_;
    int initializations_ = 0;
};

}  // namespace krimble
