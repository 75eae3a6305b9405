#pragma once
// Drives a game headless from a script (see script.h for the syntax):
//
//   store set coin 500        launch        relaunch        reload
//   advance 2.5               frames 10
//   press 540 960   move 600 900   release   press-on /Canvas/Start   press-zone KAFA_SAG_UST
//   click /Canvas/Start       click-bound KrimbleManager.GetBt         key space
//   call KrimbleManager.SetPlayer 3
//   print KrimbleManager.tortureDeger         expect store.coin == 800      expect time >= 2 0.01
//   log      events      ads ready rewarded true      social pause true      internet false
//
// Expressions: Type.field[.sub|[i]...] (a field of the one component of that type, or a
// class-wide field), store.KEY, active PATH|Type.field, text PATH|Type.field, count Type.field,
// time, timescale, frame, hash (a fingerprint of the whole scene state, for determinism checks). Each print and expect writes one JSON line
//   {"line": N, "cmd": "...", "expr": "...", "value": ..., "t": SECONDS[, "ok": BOOL]}.
// Exit code: 0, 1 at the first failed expectation, 2 on a script error (named by line).

#include "platform/core/codec.h"
#include "platform/runner/script.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace krimble {

class Engine;

/// What the app plugs into the runner. A command whose hook is missing is a script error.
/// Hooks that can fail return an error text (empty on success).
struct RunnerHooks {
    std::function<Engine*()> engine;  // null until launched
    std::function<void()> launch;
    std::function<void()> relaunch;
    std::function<std::string(const std::string& key, int value)> storeSet;
    std::function<std::optional<int>(const std::string& key)> storeGet;
    std::function<void(float x, float y)> press;
    std::function<void(float x, float y)> move;
    std::function<void()> release;
    std::function<void(const std::string& key)> key;
    /// The screen point of a UI object's centre or of a 3D object's projection.
    std::function<std::string(const std::string& path, float& x, float& y)> pointOfObject;
    /// The screen point of the body-zone collider whose zone has that name.
    std::function<std::string(const std::string& zone, float& x, float& y)> pointOfZone;
    /// The screen point of the active control bound to Type.Method.
    std::function<std::string(const std::string& type, const std::string& method, float& x, float& y)> pointOfBound;
    std::function<std::string(const std::vector<std::string>& args)> ads;
    std::function<std::string(const std::vector<std::string>& args)> social;
    /// Analytics and app events since the previous call.
    std::function<std::vector<Json>()> events;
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
    enum class Outcome { OK, FAILED, ERROR };
    Outcome Execute(const ScriptCommand& c, std::string& error);
    void Frames(int n);
    bool EnsureLaunched(std::string& error);
    void Emit(std::vector<std::pair<std::string, Json>> fields);
    double Now() const;

    RunnerHooks hooks_;
    RunnerOptions options_;
    std::ostream& out_;
    bool launched_ = false;
};

/// Compares two values for `expect`: numbers with an optional tolerance, anything else by equality
/// (only == and != for non-numbers).
bool CompareValues(const Json& actual, const std::string& op, const Json& expected, double tolerance, bool& ok,
                   std::string& error);
/// Reads an expected value: a number, true/false, null, a quoted string, or a bare word as a string.
Json ParseValue(const std::string& arg);

}  // namespace krimble
