/*
 * Turns the text of runner expressions into numbers, scene objects and JSON values. A field
 * expression is cut up by SplitField; FieldValue then picks the component, or the class-wide
 * field, that it names, and Navigate walks whatever follows the field name. ObjectOf takes that
 * same route to follow a reference and ends in ObjectAt, which looks up the path it found.
 * Failures are reported through the error string along with false or a null pointer, but a null
 * from ObjectOf with no message means a null reference.
 */
#include "runner_parts.h"

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace krimble::runner {
namespace {

// The component of that type in the scene: the first on an active object, else the first.
Component* FindSingle(Engine& e, std::string_view type) {
    Component* inactive = nullptr;
    for (GameObject* o : e.SceneOrder()) {
        if (o->IsDestroyed()) continue;
        for (const auto& c : o->components())
            if (c->TypeName() == type && !c->IsDestroyed()) {
                if (o->activeInHierarchy()) return c.get();
                // Keeps the earliest inactive match while the search goes on: with an inactive A
                // before an active B, B is returned.
                if (!inactive) inactive = c.get();
            }
    }
    return inactive;
}

}  // namespace

// strtod skips leading blanks, so " 5" passes while "5 " fails on the character left over. The
// isfinite test refuses "inf", "nan" and overflow such as "1e999". v is written even when the
// result is false.
bool ParseNumber(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && std::isfinite(v);
}

bool ParseFloat(const std::string& s, float& v, std::string_view what, std::string& error) {
    double d = 0;
    if (!ParseNumber(s, d)) return error = std::string(what) + " must be a number, got '" + s + "'", false;
    // Tested before the cast, because converting a double beyond float's range is undefined. v
    // keeps its old value on failure.
    if (std::abs(d) > std::numeric_limits<float>::max())
        return error = std::string(what) + " '" + s + "' is out of range", false;
    v = static_cast<float>(d);
    return true;
}

bool ParseWhole(const std::string& s, std::int64_t lo, std::int64_t hi, std::int64_t& v, std::string_view what,
                std::string& error) {
    const std::string range = " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    double d = 0;
    // Whole is judged by value, not spelling: "2.0" and "1e3" pass, "2.5" does not.
    if (!ParseNumber(s, d) || d != std::floor(d))
        return error = std::string(what) + " must be a whole number" + range + ", got '" + s + "'", false;
    // Compared as doubles first: beyond 2^63 the cast to an integer would be undefined.
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 9223372036854775808.0 ||
        d < -9223372036854775808.0)
        return error = std::string(what) + " '" + s + "' is out of range" + range, false;
    v = static_cast<std::int64_t>(d);
    // Near the ends a double rounds; the text itself decides when it is a plain integer.
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would spoil
    // the test below.
    errno = 0;
    const long long exact = std::strtoll(s.c_str(), &end, 10);
    // "9007199254740993" becomes 9007199254740992 as a double, and the exact parse restores the
    // last digit. For "1e3" strtoll stops at the e, so the 1000 from the double stays.
    if (*end == '\0' && errno == 0) v = exact;
    // Checked again because the exact value can lie just past a bound that the rounded double met.
    if (v < lo || v > hi) return error = std::string(what) + " '" + s + "' is out of range" + range, false;
    return true;
}

// Replaces v step by step with the child that rest names, so after a failure v holds the last
// value reached. An empty rest leaves v as it is.
bool Navigate(Json& v, std::string_view rest, std::string& error) {
    while (!rest.empty()) {
        std::string key;
        if (rest.front() == '[') {
            const auto close = rest.find(']');
            if (close == std::string_view::npos) return error = "missing ']'", false;
            // For "[2].id" the key is "2" and ".id" remains. A bracketed key may contain dots,
            // which the dotted form would split.
            key = std::string(rest.substr(1, close - 1));
            rest.remove_prefix(close + 1);
        } else if (rest.front() == '.') {
            rest.remove_prefix(1);
            const auto next = rest.find_first_of(".[");
            key = std::string(rest.substr(0, next));
            rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
        } else {
            return error = "unexpected '" + std::string(rest) + "'", false;
        }
        if (v.is_array()) {
            char* end = nullptr;
            errno = 0;
            const long i = std::strtol(key.c_str(), &end, 10);
            // Brackets and dots both reach this test, so ".2" indexes a list just as "[2]" does.
            // errno catches numbers too large for a long.
            if (key.empty() || *end || errno || i < 0 || static_cast<std::size_t>(i) >= v.size())
                return error = "index '" + key + "' out of range (" + std::to_string(v.size()) + " entries)", false;
            // The child is copied out first because it lives inside v, which is about to be
            // overwritten.
            Json next = v[static_cast<std::size_t>(i)];
            v = std::move(next);
        } else if (v.is_object()) {
            if (!v.contains(key)) return error = "no entry '" + key + "'", false;
            Json next = v[key];
            v = std::move(next);
        } else {
            return error = "cannot take '" + key + "' of " + JsonKind(v), false;
        }
    }
    return true;
}

// "/A/B:T.f[0].x" gives path "/A/B", type "T", field "f" and rest "[0].x". Without a leading slash
// the path stays empty.
bool SplitField(const std::string& expr, FieldExpr& out, std::string& error) {
    out = FieldExpr{};
    std::string rest = expr;
    if (!expr.empty() && expr.front() == '/') {
        // The last colon separates the type, so object names may contain colons. A slash after it
        // means that the colon was part of the path and no type was given.
        const auto colon = expr.rfind(':');
        if (colon == std::string::npos || expr.find('/', colon) != std::string::npos)
            return error = "expected PATH:Type.field, got '" + expr + "'", false;
        out.path = expr.substr(0, colon);
        rest = expr.substr(colon + 1);
    }
    const auto dot = rest.find('.');
    if (dot == std::string::npos || dot == 0) return error = "expected Type.field, got '" + expr + "'", false;
    out.type = rest.substr(0, dot);
    const auto end = rest.find_first_of(".[", dot + 1);
    out.field = rest.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
    out.rest = end == std::string::npos ? "" : rest.substr(end);
    if (out.field.empty()) return error = "expected Type.field, got '" + expr + "'", false;
    return true;
}

bool ReadField(Component& c, const FieldExpr& f, Json& value, std::string& error) {
    Reflect r;
    c.Describe(r);
    const FieldRef* field = r.FindField(f.field);
    if (!field) return error = f.type + " has no field '" + f.field + "'", false;
    value = field->Read();
    return Navigate(value, f.rest, error);
}

bool FieldValue(Engine& e, const std::string& expr, Json& value, std::string& error) {
    FieldExpr f;
    if (!SplitField(expr, f, error)) return false;
    const ComponentType* t = ComponentRegistry::Find(f.type);
    if (!t) return error = "unknown component type '" + f.type + "'", false;
    // The registered type is asked first, so a misspelt field is reported as such even when no
    // such component is in the scene.
    const FieldRef* proto = t->FindField(f.field);
    if (!proto) return error = f.type + " has no field '" + f.field + "'", false;
    Component* c = nullptr;
    if (!f.path.empty()) {
        GameObject* o = ObjectAt(e, f.path, error);
        if (!o) return false;
        // With a path there is no fallback to other objects, and even a class-wide field needs the
        // component to be there.
        c = o->GetComponent(f.type);
        if (!c || c->IsDestroyed()) return error = "'" + f.path + "' has no " + f.type, false;
    } else if (proto->classWide) {
        value = proto->Read();
        return Navigate(value, f.rest, error);
    } else {
        c = FindSingle(e, f.type);
        if (!c) return error = "no " + f.type + " in the scene", false;
    }
    return ReadField(*c, f, value, error);
}

GameObject* ObjectAt(Engine& e, const std::string& path, std::string& error) {
    GameObject* o = e.FindByPath(path);
    // A destroyed object counts as missing, so callers get a live object or null with a message.
    if (!o || o->IsDestroyed()) {
        error = "no object at '" + path + "'";
        return nullptr;
    }
    return o;
}

GameObject* ObjectOf(Engine& e, const std::string& target, std::string& error) {
    // A colon after the leading slash marks PATH:Type.field, whose value must then be the path of
    // the object meant.
    if (!target.empty() && target.front() == '/' && target.find(':') == std::string::npos)
        return ObjectAt(e, target, error);
    Json v;
    if (!FieldValue(e, target, v, error)) return nullptr;
    if (v.is_null()) return nullptr;
    if (!v.is_string()) return error = target + " is not a reference", nullptr;
    return ObjectAt(e, v.get<std::string>(), error);
}

// Goes through the shortest decimal that identifies the float: 0.1f gives 0.1, where a direct cast
// to double would give 0.10000000149011612.
Json FloatJson(float f) {
    if (f == 0.f) return 0.0;  // no "-0"
    char buffer[32];
    // to_chars writes no terminator, so one is added at end before strtod reads the buffer.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc()) return f;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace krimble::runner
