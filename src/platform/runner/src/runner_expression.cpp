#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/state_hash.h"
#include "platform/core/time.h"
#include "platform/runner/runner.h"

#include <cstdio>

namespace krimble {
namespace {

Component* FindSingle(Engine& e, std::string_view type) {
    Component* inactive = nullptr;
    for (GameObject* o : e.SceneOrder()) {
        if (o->IsDestroyed()) continue;
        for (const auto& c : o->components())
            if (c->TypeName() == type && !c->IsDestroyed()) {
                if (o->activeInHierarchy()) return c.get();
                if (!inactive) inactive = c.get();
            }
    }
    return inactive;
}

// Walks ".key", ".3" and "[3]" steps into a JSON value.
bool Navigate(Json& v, std::string_view rest, std::string& error) {
    while (!rest.empty()) {
        std::string key;
        if (rest.front() == '[') {
            const auto close = rest.find(']');
            if (close == std::string_view::npos) return error = "missing ']'", false;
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
            const long i = std::strtol(key.c_str(), &end, 10);
            if (key.empty() || *end || i < 0 || static_cast<std::size_t>(i) >= v.size())
                return error = "index '" + key + "' out of range (" + std::to_string(v.size()) + " entries)", false;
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

}  // namespace

// Type.field[...]: the value of a reflected field.
static bool FieldValue(Engine& e, const std::string& expr, Json& value, std::string& error) {
    const auto dot = expr.find('.');
    if (dot == std::string::npos) return error = "expected Type.field, got '" + expr + "'", false;
    const std::string type = expr.substr(0, dot);
    const auto end = expr.find_first_of(".[", dot + 1);
    const std::string field = expr.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
    const std::string rest = end == std::string::npos ? "" : expr.substr(end);
    const ComponentType* t = ComponentRegistry::Find(type);
    if (!t) return error = "unknown component type '" + type + "'", false;
    const FieldRef* proto = t->FindField(field);
    if (!proto) return error = type + " has no field '" + field + "'", false;
    if (proto->classWide) {
        value = proto->Read();
    } else {
        Component* c = FindSingle(e, type);
        if (!c) return error = "no " + type + " in the scene", false;
        Reflect r;
        c->Describe(r);
        value = r.FindField(field)->Read();
    }
    return Navigate(value, rest, error);
}

static GameObject* ObjectOf(Engine& e, const std::string& target, std::string& error) {
    if (!target.empty() && target.front() == '/') {
        GameObject* o = e.FindByPath(target);
        if (!o) error = "no object at '" + target + "'";
        return o;
    }
    Json v;
    if (!FieldValue(e, target, v, error)) return nullptr;
    if (v.is_null()) return nullptr;
    if (!v.is_string()) return error = target + " is not a reference", nullptr;
    GameObject* o = e.FindByPath(v.get<std::string>());
    if (!o) error = "no object at '" + v.get<std::string>() + "'";
    return o;
}

bool Runner::Evaluate(const std::string& expr, Json& value, std::string& error) {
    Engine* e = hooks_.engine ? hooks_.engine() : nullptr;
    if (expr.rfind("store.", 0) == 0) {
        if (!hooks_.storeGet) return error = "no store", false;
        const auto v = hooks_.storeGet(expr.substr(6));
        value = v ? Json(*v) : Json();
        return true;
    }
    if (!e) return error = "the game is not launched", false;
    if (expr == "time") return value = Time::time(), true;
    if (expr == "timescale") return value = Time::timeScale(), true;
    if (expr == "frame") return value = e->time().frameCount, true;
    if (expr == "hash") return value = StateHashText(*e), true;
    if (expr.rfind("hash except ", 0) == 0) {
        const std::string root = expr.substr(12);
        if (root.empty() || root[0] != '/') return error = "hash except needs an object path", false;
        return value = StateHashText(*e, root), true;
    }
    const auto space = expr.find(' ');
    if (space != std::string::npos) {
        const std::string op = expr.substr(0, space);
        const std::string target = expr.substr(space + 1);
        if (op == "active") {
            GameObject* o = ObjectOf(*e, target, error);
            if (!error.empty()) return false;
            value = o && o->activeInHierarchy();
            return true;
        }
        if (op == "text") {
            GameObject* o = ObjectOf(*e, target, error);
            if (!o) return error.empty() ? (error = target + " is null", false) : false;
            for (const auto& c : o->components()) {
                Reflect r;
                c->Describe(r);
                if (const FieldRef* f = r.FindField("text"); f && !f->classWide) {
                    value = f->Read();
                    return true;
                }
            }
            return error = "'" + o->Path() + "' has no text", false;
        }
        if (op == "count") {
            if (!FieldValue(*e, target, value, error)) return false;
            if (!value.is_array()) return error = target + " is not a list", false;
            value = value.size();
            return true;
        }
        return error = "unknown expression '" + expr + "'", false;
    }
    return FieldValue(*e, expr, value, error);
}

}  // namespace krimble
