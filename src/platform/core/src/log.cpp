/*
 * Keeps log lines in memory and echoes those at or above a chosen level to stderr through spdlog.
 * Write appends to one process-wide state, built on first use, and TakeNew returns the lines after
 * a cursor that it then moves to the end.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace krimble {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t taken = 0;
    bool echo = true;
    LogLevel echoLevel = LogLevel::INFO;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        // spdlog throws if a logger name is registered twice, so this may run only once; the
        // static in State() sees to that.
        logger = spdlog::stderr_color_mt("krimble");
        logger->set_pattern("[%l] %v");
        // spdlog's default level would drop debug lines; echoLevel in Write does the filtering
        // instead.
        logger->set_level(spdlog::level::debug);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG: return spdlog::level::debug;
        case LogLevel::INFO: return spdlog::level::info;
        case LogLevel::WARNING: return spdlog::level::warn;
        case LogLevel::ERROR: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The capture is bounded so that long autoplay runs do not grow without end.
    constexpr std::size_t kMaxLines = 200000;
    if (s.lines.size() >= kMaxLines) {
        const std::size_t drop = kMaxLines / 2;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        // The cursor counts from the front, so it moves back with the lines: 150000 becomes 50000,
        // and anything below 100000 becomes 0.
        s.taken = s.taken > drop ? s.taken - drop : 0;
    }
    s.lines.push_back({level, std::string(text)});
    // The text goes in as an argument, so braces inside it are not read as format fields.
    if (s.echo && level >= s.echoLevel) s.logger->log(ToSpd(level), "{}", text);
}

const std::vector<LogLine>& Log::Captured() { return State().lines; }

std::vector<LogLine> Log::TakeNew() {
    LogState& s = State();
    std::vector<LogLine> out(s.lines.begin() + static_cast<std::ptrdiff_t>(s.taken), s.lines.end());
    s.taken = s.lines.size();
    return out;
}

void Log::ClearCapture() {
    State().lines.clear();
    // A cursor left past the end of the emptied list would give TakeNew an invalid range.
    State().taken = 0;
}

void Log::SetEcho(bool on) { State().echo = on; }
void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }
LogLevel Log::echoLevel() { return State().echoLevel; }

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG: return "debug";
        case LogLevel::INFO: return "info";
        case LogLevel::WARNING: return "warning";
        case LogLevel::ERROR: return "error";
    }
    return "info";
}

}  // namespace krimble
