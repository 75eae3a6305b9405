// The runner's expressions, one row each {name, argument count, usage, evaluation}; the app's
// rows (RunnerHooks::expressions) are looked up after these, and a single word that names no row
// is a field: store.KEY, Type.field or PATH:Type.field.

#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/core/state_hash.h"
#include "platform/core/time.h"
#include "platform/runner/runner.h"
#include "runner_parts.h"

namespace krimble {

using namespace runner;

// The functions share one signature so that they can stand in the kRows table as plain pointers.
// Runner::Evaluate finds the row, checks the argument count against it and then calls the
// function, which is why the functions index a[0] without testing for it.
struct RunnerQueries {
    using Args = std::vector<std::string>;
    struct Row {
        std::string_view name;
        // Both bounds are inclusive and leave out the expression's own name: "hash except /A"
        // counts as 2.
        std::size_t minArgs, maxArgs;
        std::string_view usage;
        // A false result comes with a message in error; value is meaningful after true.
        bool (*evaluate)(Runner& r, Engine& e, const Args& args, Json& value, std::string& error);
    };

    static Json Array(const Vector3& v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

    // ObjectOf returns null both for a failure and for a reference that is null, and the text in
    // error tells them apart. A null reference therefore yields false as the value, not an error.
    // This needs error to be empty on entry, as leftover text would read as a failure.
    static bool Active(Runner&, Engine& e, const Args& a, Json& value, std::string& error) {
        GameObject* o = ObjectOf(e, a[0], error);
        if (!error.empty()) return false;
        value = o && o->activeInHierarchy();
        return true;
    }
    static bool Text(Runner&, Engine& e, const Args& a, Json& value, std::string& error) {
        GameObject* o = ObjectOf(e, a[0], error);
        // A null reference leaves error empty, so the message is made here; after a real failure
        // ObjectOf's own message stays.
        if (!o) return error.empty() ? (error = a[0] + " is null", false) : false;
        for (const auto& c : o->components()) {
            Reflect r;
            c->Describe(r);
            // Class-wide fields are passed over because they do not belong to this object. The
            // first component with a text field of its own decides.
            if (const FieldRef* f = r.FindField("text"); f && !f->classWide) {
                value = f->Read();
                return true;
            }
        }
        return error = "'" + o->Path() + "' has no text", false;
    }
    // The arguments are themselves an expression and go back through Runner::Evaluate: "count log"
    // evaluates {"log"}, and the resulting list is then replaced by its length.
    static bool Count(Runner& r, Engine&, const Args& a, Json& value, std::string& error) {
        if (!r.Evaluate(a, value, error)) return false;
        if (!value.is_array()) return error = a[0] + " is not a list", false;
        value = value.size();
        return true;
    }
    // The getter is a template parameter, so that each instantiation is an ordinary function that
    // fits Row::evaluate. ObjectAt takes a path alone, so a Type.field reference is not followed
    // here as it is in active and text.
    template <Vector3 (*Get)(const Transform&)>
    static bool TransformValue(Runner&, Engine& e, const Args& a, Json& value, std::string& error) {
        GameObject* o = ObjectAt(e, a[0], error);
        if (!o) return false;
        value = Array(Get(*o->transform()));
        return true;
    }
    static Vector3 Position(const Transform& t) { return t.position(); }
    static Vector3 LocalPosition(const Transform& t) { return t.localPosition(); }
    static Vector3 Rotation(const Transform& t) { return t.eulerAngles(); }
    static Vector3 Scale(const Transform& t) { return t.localScale(); }

    static bool LogTexts(Runner& r, Engine&, const Args&, Json& value, std::string&) {
        value = Json::array();
        for (const LogLine& l : r.PendingLog()) value.push_back(l.text);
        return true;
    }
    static bool EventNames(Runner& r, Engine&, const Args&, Json& value, std::string&) {
        value = Json::array();
        for (const Json& ev : r.PendingEvents()) value.push_back(EventName(ev));
        return true;
    }
    static bool SoundNames(Runner& r, Engine&, const Args&, Json& value, std::string& error) {
        // Without the hook this is an error, so that an empty list can mean that no sound is
        // pending.
        if (!r.hooks_.sounds) return error = "'sounds' is not available in this build", false;
        value = Json::array();
        for (const Json& s : r.PendingSounds()) value.push_back(s["sound"]);
        return true;
    }
    static bool CountLog(Runner& r, Engine&, const Args& a, Json& value, std::string&) {
        std::size_t n = 0;
        // Adds 1 per matching line, however often the text occurs in it. An empty text matches
        // every line.
        for (const LogLine& l : r.PendingLog()) n += l.text.find(a[0]) != std::string::npos;
        value = n;
        return true;
    }
    // The state hash, optionally without the transforms of one subtree.
    static bool Hash(Runner&, Engine& e, const Args& a, Json& value, std::string& error) {
        // The row admits 0 to 2 arguments, so the one-argument form has to be turned down here.
        // The emptiness test on a[1] comes before its first character is read.
        if (a.empty()) return value = StateHashText(e), true;
        if (a.size() != 2 || a[0] != "except" || a[1].empty() || a[1][0] != '/')
            return error = "hash except needs an object path", false;
        return value = StateHashText(e, a[1]), true;
    }
    // An event's names joined as the analytics services show them ("StartGame:4").
    static std::string EventName(const Json& ev) {
        // Strings are added without quotes and other values as their JSON text. An event without a
        // names list gives "", and EventNames still lists it, so "count events" matches the number
        // of pending events.
        std::string name;
        if (auto it = ev.find("names"); it != ev.end() && it->is_array())
            for (const Json& n : *it) name += (name.empty() ? "" : ":") + (n.is_string() ? n.get<std::string>() : n.dump());
        return name;
    }

    static const Row kRows[];
};

// The counts must cover what the evaluation indexes: a function that reads a[0] unconditionally
// needs a minimum of 1.
const RunnerQueries::Row RunnerQueries::kRows[] = {
        {"time", 0, 0, "time", [](Runner&, Engine&, const Args&, Json& v, std::string&) { return v = Time::time(), true; }},
        {"timescale", 0, 0, "timescale",
         [](Runner&, Engine&, const Args&, Json& v, std::string&) { return v = Time::timeScale(), true; }},
        {"frame", 0, 0, "frame",
         [](Runner&, Engine& e, const Args&, Json& v, std::string&) { return v = e.time().frameCount, true; }},
        {"hash", 0, 2, "hash [except PATH]", Hash},
        {"active", 1, 1, "active PATH|Type.field", Active},
        {"text", 1, 1, "text PATH|Type.field", Text},
        {"count", 1, 3, "count EXPR", Count},
        {"position", 1, 1, "position PATH", TransformValue<Position>},
        {"local-position", 1, 1, "local-position PATH", TransformValue<LocalPosition>},
        {"rotation", 1, 1, "rotation PATH", TransformValue<Rotation>},
        {"scale", 1, 1, "scale PATH", TransformValue<Scale>},
        {"log", 0, 0, "log", LogTexts},
        {"events", 0, 0, "events", EventNames},
        {"sounds", 0, 0, "sounds", SoundNames},
        {"count-log", 1, 1, "count-log \"TEXT\"", CountLog},
};

// The parsed verb and arguments are put back into one token list, so both overloads share the same
// lookup. Of several parse errors the first is reported.
bool Runner::Evaluate(const std::string& expr, Json& value, std::string& error) {
    const ScriptParse parsed = ParseScript(expr);
    if (!parsed.errors.empty()) return error = parsed.errors.front(), false;
    if (parsed.commands.size() != 1) return error = "expected one expression, got '" + expr + "'", false;
    std::vector<std::string> tokens{parsed.commands[0].verb};
    tokens.insert(tokens.end(), parsed.commands[0].args.begin(), parsed.commands[0].args.end());
    return Evaluate(tokens, value, error);
}

bool Runner::Evaluate(const std::vector<std::string>& tokens, Json& value, std::string& error) {
    if (tokens.empty()) return error = "expected an expression", false;
    const std::string& head = tokens.front();
    // Handled before the engine is asked for, so store values can be read while the game is not
    // launched.
    if (tokens.size() == 1 && head.rfind("store.", 0) == 0) {
        if (!hooks_.storeGet) return error = "no store", false;
        // 6 is the length of "store.": "store.coins" asks for "coins". A key without a value gives
        // null and still succeeds.
        const auto v = hooks_.storeGet(head.substr(6));
        value = v ? Json(*v) : Json();
        return true;
    }
    Engine* e = hooks_.engine ? hooks_.engine() : nullptr;
    if (!e) return error = "the game is not launched", false;
    std::vector<std::string> args;
    // The name in tokens[0] is matched as it stands; the arguments alone are unquoted. Under
    // count, the inner arguments have already passed through here once.
    for (std::size_t i = 1; i < tokens.size(); ++i) args.push_back(Unquote(tokens[i]));
    const auto counted = [&](std::size_t min, std::size_t max, std::string_view usage) {
        if (args.size() >= min && args.size() <= max) return true;
        error = "usage: " + std::string(usage);
        return false;
    };
    // The first row with the name settles the result, even when the argument count is wrong. An
    // app row that reuses a name from kRows is therefore never reached.
    for (const RunnerQueries::Row& row : RunnerQueries::kRows)
        if (row.name == head) return counted(row.minArgs, row.maxArgs, row.usage) && row.evaluate(*this, *e, args, value, error);
    for (const RunnerExpression& row : hooks_.expressions)
        if (row.name == head) return counted(row.minArgs, row.maxArgs, row.usage) && row.evaluate(*e, args, value, error);
    // Several words cannot be a field, so they fall through to the error below.
    if (tokens.size() == 1) return FieldValue(*e, head, value, error);
    std::string joined;
    for (const auto& t : tokens) joined += (joined.empty() ? "" : " ") + t;
    return error = "unknown expression '" + joined + "'", false;
}

}  // namespace krimble
