/*
 * Turns a progression report into one RecordedEvent, with the status word as its kind, and appends
 * it to the journal within the call.
 */
#include "platform/sdk/stand_in_analytics.h"

namespace krimble {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::START: return "start";
        case ProgressionStatus::COMPLETE: return "complete";
        case ProgressionStatus::FAIL: return "fail";
    }
    return "start";
}

StandInAnalytics::StandInAnalytics(EventJournal& journal, std::function<double()> clock)
    : journal_(journal), clock_(std::move(clock)) {}

void StandInAnalytics::SendProgression(ProgressionStatus status, std::string_view first, std::string_view second) {
    RecordedEvent e;
    e.kind = std::string(ToString(status));
    e.names.emplace_back(first);
    // An empty second name is left out, so names has one or two entries.
    if (!second.empty()) e.names.emplace_back(second);
    // Without a clock the time is 0.
    e.time = clock_ ? clock_() : 0.0;
    journal_.Append(std::move(e));
}

}  // namespace krimble
