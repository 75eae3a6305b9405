#pragma once
// The stream of analytics and app events the stand-ins record: kept in memory for the runner
// and appended as JSON lines to a file, one object per event:
//   {"kind":"start","names":["StartGame","4"],"value":null,"parameters":{},"time":1.25}
//   {"kind":"app","names":["LevelStart"],"value":1.0,"parameters":{"level":4},"time":1.25}
// kind: "start", "complete" or "fail" (progression) or "app" (social app event); time: real
// seconds since the launch, so that headless runs write the same lines every time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace krimble {

using EventParameterValue = std::variant<int, std::string>;
/// In the order the caller gave them.
using EventParameters = std::vector<std::pair<std::string, EventParameterValue>>;

struct RecordedEvent {
    std::string kind;
    std::vector<std::string> names;
    std::optional<float> value;
    EventParameters parameters;
    double time = 0;

    friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

/// One line of the file, without the line break.
std::string ToJsonLine(const RecordedEvent& event);
/// Reads a line written by ToJsonLine; nullopt for anything else.
std::optional<RecordedEvent> FromJsonLine(std::string_view line);

class EventJournal {
public:
    /// Appends to that file from now on (its folder is made when missing); empty: memory only.
    void SetFile(std::string path);
    const std::string& file() const { return path_; }

    /// Records the event and appends its line. A file that cannot be written gives one error
    /// line (per file) and the journal goes on in memory.
    void Append(RecordedEvent event);
    /// Every event kept (the oldest are dropped past a bound, as the log does).
    const std::vector<RecordedEvent>& events() const { return events_; }
    /// The events since the previous call (the runner's `events` command).
    std::vector<RecordedEvent> TakeNew();
    void Clear();

private:
    std::string path_;
    bool fileFailed_ = false;
    std::vector<RecordedEvent> events_;
    std::size_t taken_ = 0;
};

}  // namespace krimble
