#include "platform/sdk/event_journal.h"

#include "platform/core/log.h"

#include <filesystem>
#include <fstream>

namespace krimble {

void EventJournal::SetFile(std::string path) {
    path_ = std::move(path);
    fileFailed_ = false;
}

void EventJournal::Append(RecordedEvent event) {
    if (!path_.empty() && !fileFailed_) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path parent = fs::path(path_).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        // Opened per event: a killed process loses nothing written before, and the cost is
        // small next to how rarely the game reports.
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        if (out) out << ToJsonLine(event) << '\n';
        if (!out) {
            Log::Error("{}: analytics events cannot be written; they are kept in memory only", path_);
            fileFailed_ = true;
        }
    }
    constexpr std::size_t kMaxEvents = 200000;
    if (events_.size() >= kMaxEvents) {
        const std::size_t drop = kMaxEvents / 2;
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
        taken_ = taken_ > drop ? taken_ - drop : 0;
    }
    events_.push_back(std::move(event));
}

std::vector<RecordedEvent> EventJournal::TakeNew() {
    std::vector<RecordedEvent> out(events_.begin() + static_cast<std::ptrdiff_t>(taken_), events_.end());
    taken_ = events_.size();
    return out;
}

void EventJournal::Clear() {
    events_.clear();
    taken_ = 0;
}

}  // namespace krimble
