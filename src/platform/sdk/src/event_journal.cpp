#include "platform/sdk/event_journal.h"

#include "platform/core/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace krimble {
namespace {

// Appends to a regular file of the data folder only: a symbolic link there (to a file elsewhere,
// to a device) is not followed, and a FIFO neither blocks the game nor takes the lines.
bool AppendLine(const std::string& path, const std::string& line, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "is a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) why = "not a regular file";
    for (std::size_t done = 0; ok && done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = std::strerror(errno);
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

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
        std::string why;
        if (!AppendLine(path_, ToJsonLine(event) + '\n', why)) {
            Log::Error("{}: analytics events cannot be written ({}); they are kept in memory only", path_, why);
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
