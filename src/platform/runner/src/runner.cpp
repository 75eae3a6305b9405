#include "platform/runner/runner.h"

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

#include <cmath>
#include <cstdlib>

namespace krimble {

Runner::Runner(RunnerHooks hooks, RunnerOptions options, std::ostream& out)
    : hooks_(std::move(hooks)), options_(options), out_(out) {
    if (options_.fps <= 0) options_.fps = 60;
}

Json ParseValue(const std::string& a) {
    if (IsQuoted(a)) return Unquote(a);
    if (a == "true") return true;
    if (a == "false") return false;
    if (a == "null") return nullptr;
    char* end = nullptr;
    const double d = std::strtod(a.c_str(), &end);
    if (!a.empty() && end && *end == '\0') {
        if (a.find_first_of(".eE") == std::string::npos && std::abs(d) < 9e15) return static_cast<long long>(d);
        return d;
    }
    return a;
}

bool CompareValues(const Json& actual, const std::string& op, const Json& expected, double tol, bool& ok,
                   std::string& error) {
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
    bool known = false;
    for (const char* o : ops) known |= op == o;
    if (!known) return error = "unknown operator '" + op + "'", false;
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), b = expected.get<double>();
        const bool eq = std::abs(a - b) <= tol;
        if (op == "==") ok = eq;
        else if (op == "!=") ok = !eq;
        else if (op == "<") ok = a < b - tol;
        else if (op == "<=") ok = a <= b + tol;
        else if (op == ">") ok = a > b + tol;
        else ok = a >= b - tol;
        return true;
    }
    if (op != "==" && op != "!=") return error = "'" + op + "' needs numbers", false;
    // A bool field compared with 1/0, or a number with a bare word, compares as written.
    bool eq = actual == expected;
    if (actual.is_boolean() && expected.is_number()) eq = actual.get<bool>() == (expected.get<double>() != 0);
    ok = op == "==" ? eq : !eq;
    return true;
}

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
    out_.flush();
}

void Runner::Frames(int n) {
    Engine* e = hooks_.engine();
    for (int i = 0; i < n; ++i) e->Tick(1.0 / options_.fps);
}

bool Runner::EnsureLaunched(std::string& error) {
    if (launched_) return true;
    if (!hooks_.launch) return error = "no game to launch", false;
    hooks_.launch();
    launched_ = true;
    return true;
}

namespace {
bool ParseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(v);
}
std::string Need(const ScriptCommand& c, std::size_t min, std::size_t max, const char* usage) {
    if (c.args.size() < min || c.args.size() > max) return std::string("usage: ") + usage;
    return {};
}
}  // namespace

Runner::Outcome Runner::Execute(const ScriptCommand& c, std::string& error) {
    const std::string& v = c.verb;
    auto usage = [&](std::size_t min, std::size_t max, const char* u) {
        error = Need(c, min, max, u);
        return error.empty();
    };
    auto hookMissing = [&](const char* what) {
        error = std::string("'") + what + "' is not available in this build";
        return Outcome::ERROR;
    };

    if (v == "store") {
        if (!usage(3, 3, "store set KEY VALUE") || c.args[0] != "set") return error = "usage: store set KEY VALUE", Outcome::ERROR;
        double val;
        if (!ParseNumber(c.args[2], val) || val != std::floor(val) || val < -2147483648.0 || val > 2147483647.0)
            return error = "'" + c.args[2] + "' is not a 32-bit integer", Outcome::ERROR;
        if (!hooks_.storeSet) return hookMissing("store");
        error = hooks_.storeSet(Unquote(c.args[1]), static_cast<int>(val));
        return error.empty() ? Outcome::OK : Outcome::ERROR;
    }
    if (v == "launch") {
        if (!usage(0, 0, "launch")) return Outcome::ERROR;
        if (launched_) return error = "already launched (use relaunch)", Outcome::ERROR;
        return EnsureLaunched(error) ? Outcome::OK : Outcome::ERROR;
    }
    if (!EnsureLaunched(error)) return Outcome::ERROR;
    Engine& engine = *hooks_.engine();

    if (v == "relaunch") {
        if (!usage(0, 0, "relaunch")) return Outcome::ERROR;
        if (!hooks_.relaunch) return hookMissing("relaunch");
        hooks_.relaunch();
        return Outcome::OK;
    }
    if (v == "reload") {
        if (!usage(0, 0, "reload")) return Outcome::ERROR;
        engine.LoadSceneNow(engine.activeScene());
        return Outcome::OK;
    }
    if (v == "advance" || v == "frames") {
        if (!usage(1, 1, v == "advance" ? "advance SECONDS" : "frames N")) return Outcome::ERROR;
        double n;
        if (!ParseNumber(c.args[0], n) || n < 0) return error = "'" + c.args[0] + "' is not a positive number", Outcome::ERROR;
        Frames(v == "advance" ? static_cast<int>(std::llround(n * options_.fps)) : static_cast<int>(n));
        return Outcome::OK;
    }
    if (v == "press" || v == "move") {
        if (!usage(2, 2, "press X Y")) return Outcome::ERROR;
        double x, y;
        if (!ParseNumber(c.args[0], x) || !ParseNumber(c.args[1], y)) return error = "X and Y must be numbers", Outcome::ERROR;
        auto& hook = v == "press" ? hooks_.press : hooks_.move;
        if (!hook) return hookMissing(v.c_str());
        hook(static_cast<float>(x), static_cast<float>(y));
        return Outcome::OK;
    }
    if (v == "release") {
        if (!usage(0, 0, "release")) return Outcome::ERROR;
        if (!hooks_.release) return hookMissing("release");
        hooks_.release();
        return Outcome::OK;
    }
    if (v == "press-on" || v == "press-zone" || v == "click" || v == "click-bound") {
        if (!usage(1, 1, "press-on PATH | press-zone ZONE | click PATH | click-bound Type.Method")) return Outcome::ERROR;
        float x = 0, y = 0;
        const std::string target = Unquote(c.args[0]);
        if (v == "press-zone") {
            if (!hooks_.pointOfZone) return hookMissing(v.c_str());
            error = hooks_.pointOfZone(target, x, y);
        } else if (v == "click-bound") {
            const auto dot = target.find('.');
            if (dot == std::string::npos) return error = "usage: click-bound Type.Method", Outcome::ERROR;
            if (!hooks_.pointOfBound) return hookMissing(v.c_str());
            error = hooks_.pointOfBound(target.substr(0, dot), target.substr(dot + 1), x, y);
        } else {
            if (!hooks_.pointOfObject) return hookMissing(v.c_str());
            error = hooks_.pointOfObject(target, x, y);
        }
        if (!error.empty()) return Outcome::ERROR;
        if (!hooks_.press || !hooks_.release) return hookMissing("press");
        hooks_.press(x, y);
        if (v == "click" || v == "click-bound") {
            Frames(1);
            hooks_.release();
            Frames(1);
        }
        return Outcome::OK;
    }
    if (v == "key") {
        if (!usage(1, 1, "key NAME")) return Outcome::ERROR;
        if (!hooks_.key) return hookMissing("key");
        hooks_.key(Unquote(c.args[0]));
        return Outcome::OK;
    }
    if (v == "call") {
        if (!usage(1, 2, "call Type.Method [ARG]")) return Outcome::ERROR;
        const auto dot = c.args[0].find('.');
        if (dot == std::string::npos) return error = "usage: call Type.Method [ARG]", Outcome::ERROR;
        const std::string type = c.args[0].substr(0, dot), method = c.args[0].substr(dot + 1);
        const ComponentType* t = ComponentRegistry::Find(type);
        if (!t) return error = "unknown component type '" + type + "'", Outcome::ERROR;
        const MethodInfo* m = t->FindMethod(method);
        if (!m) return error = type + " has no method '" + method + "'", Outcome::ERROR;
        Component* target = nullptr;
        for (GameObject* o : engine.SceneOrder())
            if (Component* comp = o->GetComponent(type); comp && !o->IsDestroyed()) {
                target = comp;
                if (o->activeInHierarchy()) break;
            }
        if (!target) return error = "no " + type + " in the scene", Outcome::ERROR;
        m->call(*target, c.args.size() > 1 ? ParseValue(c.args[1]) : Json());
        return Outcome::OK;
    }
    if (v == "print" || v == "expect") {
        std::string expr;
        Json expected;
        std::string op;
        double tol = 0;
        if (v == "print") {
            if (c.args.empty()) return error = "usage: print EXPR", Outcome::ERROR;
            for (const auto& a : c.args) expr += (expr.empty() ? "" : " ") + a;
        } else {
            // The operator is the first argument that is one; the expression is what comes before.
            std::size_t opAt = 0;
            for (std::size_t i = 0; i < c.args.size(); ++i)
                if (c.args[i] == "==" || c.args[i] == "!=" || c.args[i] == "<" || c.args[i] == "<=" ||
                    c.args[i] == ">" || c.args[i] == ">=") {
                    opAt = i;
                    break;
                }
            if (opAt == 0 || opAt + 1 >= c.args.size() || opAt + 3 < c.args.size())
                return error = "usage: expect EXPR OP VALUE [TOLERANCE]", Outcome::ERROR;
            for (std::size_t i = 0; i < opAt; ++i) expr += (expr.empty() ? "" : " ") + c.args[i];
            op = c.args[opAt];
            expected = ParseValue(c.args[opAt + 1]);
            if (opAt + 2 < c.args.size() && (!ParseNumber(c.args[opAt + 2], tol) || tol < 0))
                return error = "tolerance must be a positive number", Outcome::ERROR;
        }
        Json value;
        if (!Evaluate(expr, value, error)) return Outcome::ERROR;
        std::vector<std::pair<std::string, Json>> line = {
            {"line", c.line}, {"cmd", c.text}, {"expr", expr}, {"value", value}};
        if (v == "print") {
            Emit(std::move(line));
            return Outcome::OK;
        }
        bool ok = false;
        if (!CompareValues(value, op, expected, tol, ok, error)) return Outcome::ERROR;
        line.emplace_back("ok", ok);
        Emit(std::move(line));
        return ok ? Outcome::OK : Outcome::FAILED;
    }
    if (v == "log") {
        if (!usage(0, 0, "log")) return Outcome::ERROR;
        for (const LogLine& l : Log::TakeNew())
            Emit({{"line", c.line}, {"cmd", "log"}, {"level", std::string(ToString(l.level))}, {"text", l.text}});
        return Outcome::OK;
    }
    if (v == "events") {
        if (!usage(0, 0, "events")) return Outcome::ERROR;
        if (!hooks_.events) return hookMissing("events");
        for (Json& ev : hooks_.events()) Emit({{"line", c.line}, {"cmd", "events"}, {"event", std::move(ev)}});
        return Outcome::OK;
    }
    if (v == "internet") {
        if (!usage(1, 1, "internet true|false")) return Outcome::ERROR;
        if (c.args[0] != "true" && c.args[0] != "false") return error = "usage: internet true|false", Outcome::ERROR;
        Application::SetInternetReachability(c.args[0] == "true" ? Application::Reachability::VIA_LOCAL_AREA
                                                                 : Application::Reachability::NOT_REACHABLE);
        return Outcome::OK;
    }
    if (v == "ads" || v == "social") {
        auto& hook = v == "ads" ? hooks_.ads : hooks_.social;
        if (!hook) return hookMissing(v.c_str());
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(Unquote(a));
        error = hook(args);
        return error.empty() ? Outcome::OK : Outcome::ERROR;
    }
    error = "unknown command '" + v + "'";
    return Outcome::ERROR;
}

int Runner::Run(std::string_view script) {
    const ScriptParse parsed = ParseScript(script);
    if (!parsed.errors.empty()) {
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
        if (o == Outcome::FAILED) return 1;
    }
    return 0;
}

}  // namespace krimble
