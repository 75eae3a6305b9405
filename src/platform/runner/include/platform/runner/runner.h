#pragma once
// Drives a game headless from a script (see script.h for the syntax). The commands, their
// arguments and the expressions are listed in the README's runner section; each command is one
// row of the table in runner.cpp {verb, argument count, usage, handler}, each expression one row
// of the table in runner_expression.cpp, and the app adds the expressions that need more of the
// engine than the runner links (RunnerHooks::expressions).
//
// Each print and expect writes one JSON line
//   {"line": N, "cmd": "...", "expr": "...", "value": ..., "t": SECONDS[, "ok": BOOL]}.
// Exit code: 0, 1 at the first failed expectation, 2 on a script error (named by line).

#include "platform/core/json_fwd.h"
#include "platform/core/log.h"
#include "platform/runner/script.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace krimble {

class Engine;

/// The comparison operators, for `expect` and `press-where`. CONTAINS: a text holds the
/// expected text, or a list has an element that does.
inline constexpr std::array<std::string_view, 7> kComparisons = {"==", "!=", "<=", ">=", "<", ">", "CONTAINS"};
bool IsComparison(std::string_view op);

/// An expression the app adds: `NAME ARG...`, evaluated against the launched game.
struct RunnerExpression {
    std::string name;
    std::size_t minArgs = 0, maxArgs = 0;
    std::string usage;
    /// Arguments unquoted; false with `error` set when the expression has no value.
    std::function<bool(Engine& engine, const std::vector<std::string>& args, Json& value, std::string& error)> evaluate;
};

/// What the app plugs into the runner. A command whose hook is missing is a script error.
/// Hooks that can fail return an error text (empty on success).
struct RunnerHooks {
    std::function<Engine*()> engine;  // null until launched
    /// One frame of `seconds`; unset: engine()->Tick(seconds). An app with a frame loop of its own
    /// (its events polled before the tick) plays a script through it.
    std::function<void(double seconds)> frame;
    std::function<void()> launch;
    std::function<void()> relaunch;
    std::function<std::string(const std::string& key, int value)> storeSet;
    std::function<std::optional<int>(const std::string& key)> storeGet;
    std::function<void(float x, float y)> press;
    std::function<void(float x, float y)> move;
    std::function<void()> release;
    std::function<void(float notches)> scroll;
    std::function<void(const std::string& key)> key;
    /// The window loses (false) or regains (true) the player's focus; the app goes to the
    /// background and comes back.
    std::function<void(bool focused)> focus;
    /// The screen point of a UI object's centre or of a 3D object's projection.
    std::function<std::string(const std::string& path, float& x, float& y)> pointOfObject;
    /// The screen point of the body-zone collider whose zone has that name.
    std::function<std::string(const std::string& zone, float& x, float& y)> pointOfZone;
    /// The screen point of the active control bound to Type.Method.
    std::function<std::string(const std::string& type, const std::string& method, float& x, float& y)> pointOfBound;
    std::function<std::string(const std::vector<std::string>& args)> ads;
    std::function<std::string(const std::vector<std::string>& args)> social;
    /// Saves a picture of the screen as it is now under `name` (a plain word) and sets `file` to
    /// where it went; a build that draws nothing leaves `file` empty. An error text, or "".
    std::function<std::string(const std::string& name, std::string& file)> shot;
    /// Analytics and app events since the previous call.
    std::function<std::vector<Json>()> events;
    /// Sounds started since the previous call, each {"sound": NAME, "at": REAL_SECONDS}.
    std::function<std::vector<Json>()> sounds;
    /// Expressions beyond the runner's own (names must not repeat the runner's).
    std::vector<RunnerExpression> expressions;
};

struct RunnerOptions {
    int fps = 60;
};

class Runner {
public:
    Runner(RunnerHooks hooks, RunnerOptions options, std::ostream& out);
    /// Runs a whole script; returns the exit code.
    int Run(std::string_view script);
    /// Evaluates an expression against the running game; false with `error` set when it can't.
    bool Evaluate(const std::string& expr, Json& value, std::string& error);

private:
    friend struct RunnerCommands;
    friend struct RunnerQueries;
    enum class Outcome { OK, FAILED, ERROR };
    Outcome Execute(const ScriptCommand& c, std::string& error);
    bool Evaluate(const std::vector<std::string>& tokens, Json& value, std::string& error);
    void Frames(std::int64_t n);
    bool EnsureLaunched(std::string& error);
    void Emit(std::vector<std::pair<std::string, Json>> fields);
    double Now() const;
    /// Log lines, events and sounds since the last `log` / `events` / `sounds` command.
    const std::vector<LogLine>& PendingLog();
    const std::vector<Json>& PendingEvents();
    const std::vector<Json>& PendingSounds();

    RunnerHooks hooks_;
    RunnerOptions options_;
    std::ostream& out_;
    bool launched_ = false;
    std::vector<LogLine> pendingLog_;
    std::vector<Json> pendingEvents_;
    std::map<std::string, int> shots_;  // name -> the line that took it
    std::vector<Json> pendingSounds_;
};

/// Compares two values for `expect`: numbers with an optional tolerance, lists of numbers element
/// by element, texts and lists with CONTAINS, anything else by equality (only == and != then).
bool CompareValues(const Json& actual, std::string_view op, const Json& expected, double tolerance, bool& ok,
                   std::string& error);
/// Reads an expected value: a number, true/false, null, a quoted string, a JSON list or object
/// written without blanks ([0,1.5,2]), or a bare word as a string.
Json ParseValue(const std::string& arg);

}  // namespace krimble
