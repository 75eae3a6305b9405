// The runner's commands: one row each {verb, argument count, usage, handler}. The game is
// launched before any command but `store` and `launch` runs.

#include "platform/runner/runner.h"

#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "runner_parts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace krimble {

using namespace runner;

bool IsComparison(std::string_view op) {
    return std::find(kComparisons.begin(), kComparisons.end(), op) != kComparisons.end();
}

Runner::Runner(RunnerHooks hooks, RunnerOptions options, std::ostream& out)
    : hooks_(std::move(hooks)), options_(options), out_(out) {
    // Frames divides by the rate, so zero or less is replaced by 60.
    if (options_.fps <= 0) options_.fps = 60;
}

// The order of the tests decides the type. Quotes are looked at first, so "1" in quotes stays a
// text while a plain 1 becomes a number, and whatever fits no other form ends as a text.
Json ParseValue(const std::string& a) {
    if (IsQuoted(a)) return Unquote(a);
    if (a == "true") return true;
    if (a == "false") return false;
    if (a == "null") return nullptr;
    if (!a.empty() && (a.front() == '[' || a.front() == '{')) {
        Json j = Json::parse(a, nullptr, false);
        // Text that opens like a list or object but does not parse falls through and is returned
        // as a plain string.
        if (!j.is_discarded()) return j;
    }
    char* end = nullptr;
    const double d = std::strtod(a.c_str(), &end);
    // The whole word must be read as a number, so 12px stays a text. The isfinite test keeps inf,
    // nan and overflowing values such as 1e999 as texts too.
    if (!a.empty() && end && *end == '\0' && std::isfinite(d)) {
        // Below 9e15 a double holds every whole number exactly, so the conversion loses nothing.
        // 42 becomes an integer, while 42.0 and 4e1 stay doubles.
        if (a.find_first_of(".eE") == std::string::npos && std::abs(d) < 9e15) return static_cast<long long>(d);
        return d;
    }
    return a;
}

namespace {

// Looks for the expected value inside a text or a list. A non-text value is searched for in its
// JSON form, so 12 is found in the text "level 12"; a list element that is not a text must equal
// the expected value as a whole. `match` may be null, and otherwise receives the first element
// that fits.
bool Contains(const Json& actual, const Json& expected, Json* match) {
    const std::string want = expected.is_string() ? expected.get<std::string>() : expected.dump();
    if (actual.is_string()) return actual.get<std::string>().find(want) != std::string::npos;
    for (const Json& element : actual) {
        const bool hit = element.is_string() ? element.get<std::string>().find(want) != std::string::npos : element == expected;
        if (hit) {
            if (match) *match = element;
            return true;
        }
    }
    return false;
}

// The tolerance widens == and the inclusive operators but narrows the strict ones. With a
// tolerance of 0.1, 1.05 == 1 and 0.95 >= 1 hold, while 1.05 > 1 does not.
bool CompareNumbers(double a, std::string_view op, double b, double tol) {
    const bool eq = std::abs(a - b) <= tol;
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    if (op == "<") return a < b - tol;
    if (op == "<=") return a <= b + tol;
    if (op == ">") return a > b + tol;
    // Only >= is left here: CompareValues has refused unknown operators and dealt with CONTAINS
    // before the call.
    return a >= b - tol;
}

// An empty list counts as all numbers, so two empty lists compare as equal through their sizes.
bool AllNumbers(const Json& v) {
    return v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
}

}  // namespace

// The return value says whether the comparison could be made at all, with `error` set if not; its
// outcome goes to `ok`. Callers must keep the two apart, since a false comparison fails an
// expectation but an impossible one is a script error.
bool CompareValues(const Json& actual, std::string_view op, const Json& expected, double tol, bool& ok,
                   std::string& error) {
    if (!IsComparison(op)) return error = "unknown operator '" + std::string(op) + "'", false;
    if (op == "CONTAINS") {
        if (!actual.is_string() && !actual.is_array()) return error = "CONTAINS needs a text or a list, got " + JsonKind(actual), false;
        ok = Contains(actual, expected, nullptr);
        return true;
    }
    if (actual.is_number() && expected.is_number()) {
        ok = CompareNumbers(actual.get<double>(), op, expected.get<double>(), tol);
        return true;
    }
    // Ordering works only between two numbers, so a mixed pair or two texts stop here for any
    // operator but == and !=.
    if (op != "==" && op != "!=") return error = "'" + std::string(op) + "' needs numbers", false;
    bool eq = actual == expected;
    // A bool field compared with 1/0, or a number with a bare word, compares as written; lists of
    // numbers (positions, colours) element by element within the tolerance.
    if (actual.is_boolean() && expected.is_number()) eq = actual.get<bool>() == (expected.get<double>() != 0);
    if (AllNumbers(actual) && AllNumbers(expected)) {
        // Lists of different length are unequal, and a false eq also keeps the loop below from
        // reading past the end of the shorter one.
        eq = actual.size() == expected.size();
        for (std::size_t i = 0; eq && i < actual.size(); ++i)
            eq = CompareNumbers(actual[i].get<double>(), "==", expected[i].get<double>(), tol);
    }
    ok = op == "==" ? eq : !eq;
    return true;
}

// Gives 0 while there is no engine, so lines written before the launch still carry a time.
double Runner::Now() const {
    Engine* e = hooks_.engine ? hooks_.engine() : nullptr;
    return e ? e->time().realtime : 0.0;
}

void Runner::Emit(std::vector<std::pair<std::string, Json>> fields) {
    // Written by hand to keep the keys in the order given, with the time last.
    fields.emplace_back("t", std::round(Now() * 1e4) / 1e4);
    std::string line = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ", ";
        line += Json(fields[i].first).dump() + ": " + fields[i].second.dump();
    }
    out_ << line << "}\n";
}

// Plays n frames of equal length, 1/60 of a second each at 60 fps, and does nothing when n is 0.
// The app's own frame hook is used if there is one; otherwise the engine is fetched once before
// the loop, so it must already exist.
void Runner::Frames(std::int64_t n) {
    const double dt = 1.0 / options_.fps;
    if (hooks_.frame) {
        for (std::int64_t i = 0; i < n; ++i) hooks_.frame(dt);
        return;
    }
    Engine* e = hooks_.engine();
    for (std::int64_t i = 0; i < n; ++i) e->Tick(dt);
}

// Runs the launch hook at most once for a Runner; later calls return at once. Execute calls it
// before most commands, so a script need not say `launch`.
bool Runner::EnsureLaunched(std::string& error) {
    if (launched_) return true;
    if (!hooks_.launch) return error = "no game to launch", false;
    hooks_.launch();
    launched_ = true;
    return true;
}

// Adds new lines to the buffer instead of replacing it, so a call between two `log` commands loses
// nothing. LogLines prints the buffer and then clears it.
const std::vector<LogLine>& Runner::PendingLog() {
    for (LogLine& l : Log::TakeNew()) pendingLog_.push_back(std::move(l));
    return pendingLog_;
}

// Gathers like PendingLog. Without the hook it returns the buffer as it stands, and EventLines is
// what clears it.
const std::vector<Json>& Runner::PendingEvents() {
    if (hooks_.events)
        for (Json& ev : hooks_.events()) pendingEvents_.push_back(std::move(ev));
    return pendingEvents_;
}

// Gathers like PendingEvents; SoundLines clears the buffer.
const std::vector<Json>& Runner::PendingSounds() {
    if (hooks_.sounds)
        for (Json& s : hooks_.sounds()) pendingSounds_.push_back(std::move(s));
    return pendingSounds_;
}

// The handlers behind the command table, with the lookup by verb. As a friend of Runner the struct
// reaches the hooks and buffers directly. Handlers index c.args without checking its size, because
// Execute has already held the count to the row's minArgs and maxArgs; lowering a minimum in the
// table means adding a check in the handler.
struct RunnerCommands {
    using Outcome = Runner::Outcome;
    using Handler = Outcome (*)(Runner& r, const ScriptCommand& c, std::string& error);
    static constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
    struct Row {
        std::string_view verb;
        std::size_t minArgs, maxArgs;
        std::string_view usage;
        bool beforeLaunch;  // runs without launching the game
        Handler run;
    };

    static Outcome Fail(std::string& error, std::string text) {
        error = std::move(text);
        return Outcome::ERROR;
    }
    // An absent hook is a script error and ends the run with exit code 2, unlike a failed
    // expectation, which gives 1.
    static Outcome Missing(std::string& error, std::string_view what) {
        return Fail(error, "'" + std::string(what) + "' is not available in this build");
    }
    // Hooks that can fail return a text, and an empty one means success.
    static Outcome Done(const std::string& error) { return error.empty() ? Outcome::OK : Outcome::ERROR; }
    // Dereferences the engine without a test, so it is only for commands that run after the
    // launch.
    static Engine& Game(Runner& r) { return *r.hooks_.engine(); }

    // Runs without launching the game, so that a script can set values before the game starts.
    // After a launch it still works and calls the same hook.
    static Outcome Store(Runner& r, const ScriptCommand& c, std::string& error) {
        if (c.args[0] != "set") return Fail(error, "usage: store set KEY VALUE");
        std::int64_t value = 0;
        // The message from ParseWhole is replaced by the one below, which quotes the argument as
        // written.
        if (!ParseWhole(c.args[2], INT_MIN, INT_MAX, value, "the value", error))
            return Fail(error, "'" + c.args[2] + "' is not a 32-bit integer");
        if (!r.hooks_.storeSet) return Missing(error, "store");
        error = r.hooks_.storeSet(Unquote(c.args[1]), static_cast<int>(value));
        return Done(error);
    }
    static Outcome Launch(Runner& r, const ScriptCommand&, std::string& error) {
        // An earlier command may have launched the game already: `launch` after `frames 1` is an
        // error.
        if (r.launched_) return Fail(error, "already launched (use relaunch)");
        return r.EnsureLaunched(error) ? Outcome::OK : Outcome::ERROR;
    }
    // As the first command of a script this launches the game and then relaunches it, because its
    // row is not marked to run before the launch.
    static Outcome Relaunch(Runner& r, const ScriptCommand&, std::string& error) {
        if (!r.hooks_.relaunch) return Missing(error, "relaunch");
        r.hooks_.relaunch();
        return Outcome::OK;
    }
    static Outcome Reload(Runner& r, const ScriptCommand&, std::string&) {
        Game(r).LoadSceneNow(Game(r).activeScene());
        return Outcome::OK;
    }
    static Outcome Advance(Runner& r, const ScriptCommand& c, std::string& error) {
        double seconds = 0;
        if (!ParseNumber(c.args[0], seconds) || seconds < 0)
            return Fail(error, "'" + c.args[0] + "' is not a positive number");
        // Time is played in whole frames, rounded to the nearest. At 60 fps 0.5 seconds gives 30
        // frames, 0.01 gives 0.6 and so 1, and 0.005 gives 0.3 and so none.
        const double frames = std::round(seconds * r.options_.fps);
        // Compared while still a double, since converting a value too large for the integer type
        // is undefined.
        if (frames > static_cast<double>(kMaxFrames))
            return Fail(error, "advance '" + c.args[0] + "' is longer than " + std::to_string(kMaxFrames) +
                                   " frames at " + std::to_string(r.options_.fps) + " fps");
        r.Frames(static_cast<std::int64_t>(frames));
        return Outcome::OK;
    }
    static Outcome FrameCount(Runner& r, const ScriptCommand& c, std::string& error) {
        std::int64_t n = 0;
        // Zero is accepted and plays nothing.
        if (!ParseWhole(c.args[0], 0, kMaxFrames, n, "frames", error)) return Outcome::ERROR;
        r.Frames(n);
        return Outcome::OK;
    }
    static bool Point(const ScriptCommand& c, float& x, float& y, std::string& error) {
        return ParseFloat(c.args[0], x, "X", error) && ParseFloat(c.args[1], y, "Y", error);
    }
    // Plays no frame itself, so the script decides with `frames` or `advance` how long passes
    // before `release`. The numbers are checked before the hook, so a bad argument is reported
    // even where the hook is absent.
    static Outcome Press(Runner& r, const ScriptCommand& c, std::string& error) {
        float x = 0, y = 0;
        if (!Point(c, x, y, error)) return Outcome::ERROR;
        if (!r.hooks_.press) return Missing(error, "press");
        r.hooks_.press(x, y);
        return Outcome::OK;
    }
    static Outcome Move(Runner& r, const ScriptCommand& c, std::string& error) {
        float x = 0, y = 0;
        if (!Point(c, x, y, error)) return Outcome::ERROR;
        if (!r.hooks_.move) return Missing(error, "move");
        r.hooks_.move(x, y);
        return Outcome::OK;
    }
    static Outcome Release(Runner& r, const ScriptCommand&, std::string& error) {
        if (!r.hooks_.release) return Missing(error, "release");
        r.hooks_.release();
        return Outcome::OK;
    }
    static Outcome Scroll(Runner& r, const ScriptCommand& c, std::string& error) {
        float dy = 0;
        if (!ParseFloat(c.args[0], dy, "DY", error)) return Outcome::ERROR;
        if (!r.hooks_.scroll) return Missing(error, "scroll");
        r.hooks_.scroll(dy);
        return Outcome::OK;
    }
    // Presses at a point found by a hook; a click releases a frame later and waits one more.
    static Outcome PressAt(Runner& r, const std::string& pointError, float x, float y, bool click, std::string& error) {
        if (!pointError.empty()) return Fail(error, pointError);
        // Both hooks are checked before anything is pressed, so a click cannot stop halfway with
        // the press still held.
        if (!r.hooks_.press || !r.hooks_.release) return Missing(error, "press");
        r.hooks_.press(x, y);
        if (click) {
            // One frame passes between press and release, so the game runs with the pointer down;
            // the frame after the release lets it respond before the next command.
            r.Frames(1);
            r.hooks_.release();
            r.Frames(1);
        }
        return Outcome::OK;
    }
    // Serves both `press-on` and `click`, and the verb decides whether a release follows. An error
    // text from the point hook is passed on, and PressAt turns it into a script error.
    static Outcome OnObject(Runner& r, const ScriptCommand& c, std::string& error) {
        if (!r.hooks_.pointOfObject) return Missing(error, c.verb);
        float x = 0, y = 0;
        const std::string found = r.hooks_.pointOfObject(Unquote(c.args[0]), x, y);
        return PressAt(r, found, x, y, c.verb == "click", error);
    }
    static Outcome OnZone(Runner& r, const ScriptCommand& c, std::string& error) {
        if (!r.hooks_.pointOfZone) return Missing(error, c.verb);
        float x = 0, y = 0;
        const std::string found = r.hooks_.pointOfZone(Unquote(c.args[0]), x, y);
        return PressAt(r, found, x, y, false, error);
    }
    static Outcome OnBound(Runner& r, const ScriptCommand& c, std::string& error) {
        const std::string target = Unquote(c.args[0]);
        // Splits at the first dot, so Shop.Buy gives the type Shop and the method Buy.
        const auto dot = target.find('.');
        if (dot == std::string::npos) return Fail(error, "usage: click-bound Type.Method");
        if (!r.hooks_.pointOfBound) return Missing(error, c.verb);
        float x = 0, y = 0;
        const std::string found = r.hooks_.pointOfBound(target.substr(0, dot), target.substr(dot + 1), x, y);
        return PressAt(r, found, x, y, true, error);
    }
    // The one active object whose component field compares as asked.
    static Outcome PressWhere(Runner& r, const ScriptCommand& c, std::string& error) {
        FieldExpr f;
        // Only a plain Type.field is accepted; anything after the field name is a usage error.
        if (!SplitField(c.args[0], f, error) || !f.path.empty())
            return Fail(error, "usage: press-where Type.field OP VALUE");
        if (!IsComparison(c.args[1])) return Fail(error, "unknown operator '" + c.args[1] + "'");
        if (!ComponentRegistry::Find(f.type)) return Fail(error, "unknown component type '" + f.type + "'");
        const Json expected = ParseValue(c.args[2]);
        std::vector<GameObject*> matches;
        for (GameObject* o : Game(r).SceneOrder()) {
            // Destroyed and inactive objects are passed over, so they neither match nor make the
            // condition ambiguous.
            if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
            Component* comp = o->GetComponent(f.type);
            if (!comp || comp->IsDestroyed()) continue;
            Json value;
            bool ok = false;
            // A field that cannot be read or compared ends the command at once, even if an earlier
            // object matched. The tolerance is 0, so numbers must match exactly.
            if (!ReadField(*comp, f, value, error) || !CompareValues(value, c.args[1], expected, 0, ok, error))
                return Outcome::ERROR;
            if (ok) matches.push_back(o);
        }
        const std::string condition = c.args[0] + " " + c.args[1] + " " + c.args[2];
        if (matches.empty()) return Fail(error, "no active object has " + condition);
        // Several matches are an error instead of a press on the first one; the message names two
        // of them to help narrow the condition.
        if (matches.size() > 1)
            return Fail(error, std::to_string(matches.size()) + " active objects have " + condition + ": " +
                                   matches[0]->Path() + ", " + matches[1]->Path() + (matches.size() > 2 ? ", ..." : ""));
        if (!r.hooks_.pointOfObject) return Missing(error, c.verb);
        float x = 0, y = 0;
        const std::string found = r.hooks_.pointOfObject(matches[0]->Path(), x, y);
        return PressAt(r, found, x, y, false, error);
    }
    static Outcome Key(Runner& r, const ScriptCommand& c, std::string& error) {
        if (!r.hooks_.key) return Missing(error, "key");
        r.hooks_.key(Unquote(c.args[0]));
        return Outcome::OK;
    }

    // The arguments of a call, read for the method's parameters: a text parameter takes a bare
    // word or number as written, an int is checked against its range before any conversion.
    static bool CallArgs(const MethodInfo& m, const ScriptCommand& c, std::vector<Json>& args, std::string& error) {
        // args[0] is the Type.Method itself, so argument i belongs to parameter i - 1.
        for (std::size_t i = 1; i < c.args.size(); ++i) {
            const std::size_t at = i - 1;
            // Arguments beyond the method's parameters are still read, as kind NONE, and handed on
            // to invoke.
            const ArgKind kind = at < m.params.size() ? m.params[at] : ArgKind::NONE;
            // For a text parameter 007 stays "007"; ParseValue would make it the number 7.
            Json v = kind == ArgKind::STRING ? Json(Unquote(c.args[i])) : ParseValue(c.args[i]);
            // A value that is no number skips this check and reaches invoke as it is.
            if (kind == ArgKind::INT && v.is_number()) {
                std::int64_t whole = 0;
                if (!ParseWhole(c.args[i], INT_MIN, INT_MAX, whole, "argument " + std::to_string(i), error)) return false;
                v = whole;
            }
            args.push_back(std::move(v));
        }
        return true;
    }
    // Finds the method for both `call` and `call-static`, and fills in `type` on the way. Returns
    // null with `error` set when the dot, type or method is missing, or when the method is of the
    // other kind, in which case the message names the command to use.
    static const MethodInfo* FindCallee(const ScriptCommand& c, bool classWide, std::string& type, std::string& error) {
        const std::string& target = c.args[0];
        const auto dot = target.find('.');
        if (dot == std::string::npos || dot == 0)
            return error = classWide ? "usage: call-static Type.Function [ARG...]" : "usage: call Type.Method [ARG...]",
                   nullptr;
        type = target.substr(0, dot);
        const std::string name = target.substr(dot + 1);
        const ComponentType* t = ComponentRegistry::Find(type);
        if (!t) return error = "unknown component type '" + type + "'", nullptr;
        const MethodInfo* m = t->FindMethod(name);
        if (!m) return error = type + " has no " + (classWide ? "function '" : "method '") + name + "'", nullptr;
        if (m->classWide != classWide)
            return error = target + (classWide ? " is a method: use call" : " is a class-wide function: use call-static"),
                   nullptr;
        return m;
    }
    static Outcome Call(Runner& r, const ScriptCommand& c, std::string& error) {
        std::string type;
        const MethodInfo* m = FindCallee(c, false, type, error);
        if (!m) return Outcome::ERROR;
        std::vector<Json> args;
        if (!CallArgs(*m, c, args, error)) return Outcome::ERROR;
        Component* target = nullptr;
        // The first active object in scene order wins. Until one turns up, each inactive object
        // replaces the one before, so with no active object the last inactive one is called.
        for (GameObject* o : Game(r).SceneOrder())
            if (Component* comp = o->GetComponent(type); comp && !o->IsDestroyed()) {
                target = comp;
                if (o->activeInHierarchy()) break;
            }
        if (!target) return Fail(error, "no " + type + " in the scene");
        std::string problem;
        // The method's result is dropped here; only `call-static` prints one.
        m->invoke(target, args, problem);
        return problem.empty() ? Outcome::OK : Fail(error, c.args[0] + ": " + problem);
    }
    static Outcome CallStatic(Runner& r, const ScriptCommand& c, std::string& error) {
        std::string type;
        const MethodInfo* m = FindCallee(c, true, type, error);
        if (!m) return Outcome::ERROR;
        std::vector<Json> args;
        if (!CallArgs(*m, c, args, error)) return Outcome::ERROR;
        std::string problem;
        // A class-wide function belongs to no object, so it is invoked with null.
        Json result = m->invoke(nullptr, args, problem);
        if (!problem.empty()) return Fail(error, c.args[0] + ": " + problem);
        std::string expr;
        for (const auto& a : c.args) expr += (expr.empty() ? "" : " ") + a;
        r.Emit({{"line", c.line}, {"cmd", c.text}, {"expr", expr}, {"value", std::move(result)}});
        return Outcome::OK;
    }

    // Joins the tokens from `from` up to but not including `to` with single blanks, so runs of
    // blanks in the script do not show in "expr".
    static std::string Joined(const std::vector<std::string>& tokens, std::size_t from, std::size_t to) {
        std::string s;
        for (std::size_t i = from; i < to; ++i) s += (s.empty() ? "" : " ") + tokens[i];
        return s;
    }
    static Outcome Print(Runner& r, const ScriptCommand& c, std::string& error) {
        Json value;
        if (!r.Evaluate(c.args, value, error)) return Outcome::ERROR;
        r.Emit({{"line", c.line}, {"cmd", c.text}, {"expr", Joined(c.args, 0, c.args.size())}, {"value", value}});
        return Outcome::OK;
    }
    static Outcome Expect(Runner& r, const ScriptCommand& c, std::string& error) {
        // The operator is the first argument that is one; the expression is what comes before.
        std::size_t at = 0;
        while (at < c.args.size() && !IsComparison(c.args[at])) ++at;
        // Requires an expression before the operator, a value after it and at most a tolerance
        // behind that. With no operator `at` is the argument count, which the second test refuses.
        // For `expect a b == 5 0.1`, at is 2 of 5 arguments, so 5 is the value and 0.1 the
        // tolerance.
        if (at == 0 || at + 1 >= c.args.size() || at + 3 < c.args.size())
            return Fail(error, "usage: expect EXPR OP VALUE [TOLERANCE]");
        const std::string& op = c.args[at];
        const Json expected = ParseValue(c.args[at + 1]);
        // Stays 0, an exact comparison, when no tolerance is given.
        double tol = 0;
        if (at + 2 < c.args.size() && (!ParseNumber(c.args[at + 2], tol) || tol < 0))
            return Fail(error, "tolerance must be a positive number");
        Json value;
        const std::vector<std::string> expr(c.args.begin(), c.args.begin() + static_cast<std::ptrdiff_t>(at));
        if (!r.Evaluate(expr, value, error)) return Outcome::ERROR;
        bool ok = false;
        if (!CompareValues(value, op, expected, tol, ok, error)) return Outcome::ERROR;
        // A list is shown by the element that matched (a whole log would bury the line).
        if (op == "CONTAINS" && value.is_array()) {
            // Stays null when no element matched, so a failed CONTAINS on a list prints null as
            // its value.
            Json match;
            Contains(value, expected, &match);
            value = std::move(match);
        }
        // Written before the outcome is returned, so a failed expectation still shows the value it
        // found.
        r.Emit({{"line", c.line}, {"cmd", c.text}, {"expr", Joined(c.args, 0, at)}, {"value", value}, {"ok", ok}});
        return ok ? Outcome::OK : Outcome::FAILED;
    }
    static Outcome LogLines(Runner& r, const ScriptCommand& c, std::string&) {
        // Called to bring the buffer up to date; the loop then reads the buffer itself.
        r.PendingLog();
        for (const LogLine& l : r.pendingLog_)
            r.Emit({{"line", c.line}, {"cmd", "log"}, {"level", std::string(ToString(l.level))}, {"text", l.text}});
        r.pendingLog_.clear();
        return Outcome::OK;
    }
    static Outcome EventLines(Runner& r, const ScriptCommand& c, std::string& error) {
        if (!r.hooks_.events) return Missing(error, "events");
        r.PendingEvents();
        // The events are moved out of the buffer, which leaves empty husks behind, so it must be
        // cleared right after.
        for (Json& ev : r.pendingEvents_) r.Emit({{"line", c.line}, {"cmd", "events"}, {"event", std::move(ev)}});
        r.pendingEvents_.clear();
        return Outcome::OK;
    }
    // Prints and clears the sounds gathered so far. Indexing a non-const JSON object adds a
    // missing key as null, so a record without "sound" or "at" prints null there.
    static Outcome SoundLines(Runner& r, const ScriptCommand& c, std::string& error) {
        if (!r.hooks_.sounds) return Missing(error, "sounds");
        r.PendingSounds();
        // "at": the real time the sound started; the line's own "t" is the time it is printed.
        for (Json& s : r.pendingSounds_)
            r.Emit({{"line", c.line}, {"cmd", "sounds"}, {"sound", std::move(s["sound"])}, {"at", std::move(s["at"])}});
        r.pendingSounds_.clear();
        return Outcome::OK;
    }
    static Outcome Focus(Runner& r, const ScriptCommand& c, std::string& error) {
        // Compared as written, so a quoted "lost" is refused.
        if (c.args[0] != "lost" && c.args[0] != "gained") return Fail(error, "usage: focus lost|gained");
        if (!r.hooks_.focus) return Missing(error, "focus");
        r.hooks_.focus(c.args[0] == "gained");
        return Outcome::OK;
    }
    // Needs no hook: it sets the Application's reachability directly.
    static Outcome Internet(Runner&, const ScriptCommand& c, std::string& error) {
        if (c.args[0] != "true" && c.args[0] != "false") return Fail(error, "usage: internet true|false");
        Application::SetInternetReachability(c.args[0] == "true" ? Application::Reachability::VIA_LOCAL_AREA
                                                                 : Application::Reachability::NOT_REACHABLE);
        return Outcome::OK;
    }
    // Serves both `ads` and `social`, with the verb choosing the hook. Arguments are passed
    // without their quotes, and a text returned by the hook becomes the script error.
    static Outcome Sdk(Runner& r, const ScriptCommand& c, std::string& error) {
        auto& hook = c.verb == "ads" ? r.hooks_.ads : r.hooks_.social;
        if (!hook) return Missing(error, c.verb);
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(Unquote(a));
        error = hook(args);
        return Done(error);
    }

    // A picture of the screen under a name: one file of a gallery. The name becomes a file name,
    // so it is a short plain word, and one name is taken once per run.
    static Outcome Shot(Runner& r, const ScriptCommand& c, std::string& error) {
        const std::string name = Unquote(c.args[0]);
        constexpr std::size_t kMaxName = 64;
        // Capitals, dots and slashes are all refused, so menu_2 passes while Menu and a/b do not,
        // and a name cannot point into another folder.
        const bool plain = !name.empty() && name.size() <= kMaxName &&
                           std::all_of(name.begin(), name.end(), [](char ch) {
                               return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
                           });
        if (!plain) return Fail(error, "a shot's name is 1 to 64 of a-z, 0-9, '_' and '-' (it names a file): '" + name + "'");
        if (const auto it = r.shots_.find(name); it != r.shots_.end())
            return Fail(error, "shot '" + name + "' is already taken on line " + std::to_string(it->second));
        if (!r.hooks_.shot) return Missing(error, "shot");
        std::string file;
        error = r.hooks_.shot(name, file);
        if (!error.empty()) return Outcome::ERROR;
        // Stored with its line number, which the message for a repeated name quotes.
        r.shots_.emplace(name, c.line);
        // An empty file name, from a build that draws nothing, is written as null.
        r.Emit({{"line", c.line}, {"cmd", c.text}, {"shot", name}, {"file", file.empty() ? Json(nullptr) : Json(file)}});
        return Outcome::OK;
    }

    static const Row kRows[];
    // Walks the rows until the one with an empty verb, so it needs no row count.
    static const Row* Find(std::string_view verb) {
        for (const Row* row = kRows; !row->verb.empty(); ++row)
            if (row->verb == verb) return row;
        return nullptr;
    }
};

// The last row, with its empty verb, ends the loop in Find, so new commands must go above it. The
// flag after the usage text is true only for commands that may run without the game; a handler
// that calls Game needs it false.
const RunnerCommands::Row RunnerCommands::kRows[] = {
    {"store", 3, 3, "store set KEY VALUE", true, Store},
    {"launch", 0, 0, "launch", true, Launch},
    {"relaunch", 0, 0, "relaunch", false, Relaunch},
    {"reload", 0, 0, "reload", false, Reload},
    {"advance", 1, 1, "advance SECONDS", false, Advance},
    {"frames", 1, 1, "frames N", false, FrameCount},
    {"press", 2, 2, "press X Y", false, Press},
    {"move", 2, 2, "move X Y", false, Move},
    {"release", 0, 0, "release", false, Release},
    {"scroll", 1, 1, "scroll DY", false, Scroll},
    {"press-on", 1, 1, "press-on PATH", false, OnObject},
    {"click", 1, 1, "click PATH", false, OnObject},
    {"press-zone", 1, 1, "press-zone ZONE", false, OnZone},
    {"click-bound", 1, 1, "click-bound Type.Method", false, OnBound},
    {"press-where", 3, 3, "press-where Type.field OP VALUE", false, PressWhere},
    {"key", 1, 1, "key NAME", false, Key},
    {"focus", 1, 1, "focus lost|gained", false, Focus},
    {"call", 1, kAny, "call Type.Method [ARG...]", false, Call},
    {"call-static", 1, kAny, "call-static Type.Function [ARG...]", false, CallStatic},
    {"print", 1, kAny, "print EXPR", false, Print},
    {"expect", 3, kAny, "expect EXPR OP VALUE [TOLERANCE]", false, Expect},
    {"log", 0, 0, "log", false, LogLines},
    {"events", 0, 0, "events", false, EventLines},
    {"sounds", 0, 0, "sounds", false, SoundLines},
    {"internet", 1, 1, "internet true|false", false, Internet},
    {"ads", 0, kAny, "ads ...", false, Sdk},
    {"social", 0, kAny, "social ...", false, Sdk},
    {"shot", 1, 1, "shot NAME", false, Shot},
    {{}, 0, 0, {}, false, nullptr},
};

// Looks up and runs one command. An unknown verb or a wrong number of arguments is refused before
// EnsureLaunched, so such a mistake does not start the game.
Runner::Outcome Runner::Execute(const ScriptCommand& c, std::string& error) {
    const RunnerCommands::Row* row = RunnerCommands::Find(c.verb);
    if (!row) return error = "unknown command '" + c.verb + "'", Outcome::ERROR;
    if (c.args.size() < row->minArgs || c.args.size() > row->maxArgs)
        return error = "usage: " + std::string(row->usage), Outcome::ERROR;
    if (!row->beforeLaunch && !EnsureLaunched(error)) return Outcome::ERROR;
    return row->run(*this, c, error);
}

// Parses the whole script before running any of it, so a malformed line late in the file stops the
// run before the game launches. After that the commands run in order until the first error or
// failed expectation.
int Runner::Run(std::string_view script) {
    const ScriptParse parsed = ParseScript(script);
    if (!parsed.errors.empty()) {
        // All bad lines are reported, not just the first.
        for (const auto& e : parsed.errors) Emit({{"error", "script " + e}});
        return 2;
    }
    for (const ScriptCommand& c : parsed.commands) {
        std::string error;
        const Outcome o = Execute(c, error);
        if (o == Outcome::ERROR) {
            Emit({{"line", c.line}, {"cmd", c.text}, {"error", "line " + std::to_string(c.line) + ": " + error}});
            return 2;
        }
        // Nothing more is printed here, since Expect has already written the line with "ok" false.
        if (o == Outcome::FAILED) return 1;
    }
    return 0;
}

}  // namespace krimble
