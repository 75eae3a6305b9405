#pragma once
// One logger for the whole process. Lines go to spdlog (stderr) and to an in-memory capture
// that tests and the runner read line by line.

#include <fmt/core.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

/// DEBUG: diagnostics that mean nothing to a player (bare numbers the game writes as it goes),
/// echoed only when asked for (a --verbose run).
enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::DEBUG, fmt::format(f, std::forward<A>(args)...)); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::INFO, fmt::format(f, std::forward<A>(args)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::WARNING, fmt::format(f, std::forward<A>(args)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) { Write(LogLevel::ERROR, fmt::format(f, std::forward<A>(args)...)); }

    /// Every line written since the process started or since the last ClearCapture().
    static const std::vector<LogLine>& Captured();
    /// Lines written since the previous call (the runner's `log` command).
    static std::vector<LogLine> TakeNew();
    static void ClearCapture();
    /// Whether lines are echoed to stderr (on by default; tests and the runner turn it off).
    static void SetEcho(bool on);
    /// Lowest level that is echoed to stderr (INFO until set).
    static void SetEchoLevel(LogLevel level);
    static LogLevel echoLevel();
};

std::string_view ToString(LogLevel level);

}  // namespace krimble
