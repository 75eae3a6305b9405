#pragma once
// What the runner's commands and expressions share: numbers read with every conversion checked
// (a script's number never reaches a cast its type cannot hold), objects and component fields
// found by name, and steps into a JSON value.

#include "platform/core/codec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class Component;
class Engine;
class GameObject;

namespace runner {

/// A finite number.
bool ParseNumber(const std::string& s, double& v);
/// A finite number a float holds; otherwise false with `error` naming `what`.
bool ParseFloat(const std::string& s, float& v, std::string_view what, std::string& error);
/// A whole number from `lo` to `hi`; otherwise false with `error` naming `what`.
bool ParseWhole(const std::string& s, std::int64_t lo, std::int64_t hi, std::int64_t& v, std::string_view what,
                std::string& error);

/// Walks ".key", ".3" and "[3]" steps into a JSON value.
bool Navigate(Json& v, std::string_view rest, std::string& error);

/// A field expression split up: [PATH:]Type.field[.sub|[i]...].
struct FieldExpr {
    std::string path;  // empty: the one component of the type in the scene
    std::string type;
    std::string field;
    std::string rest;  // the steps into the field's value
};
/// Splits a field expression; false with `error` when it is not one.
bool SplitField(const std::string& expr, FieldExpr& out, std::string& error);
/// The value of the field on that component (instance fields only), steps taken.
bool ReadField(Component& c, const FieldExpr& f, Json& value, std::string& error);
/// The value of a field expression in the running scene.
bool FieldValue(Engine& e, const std::string& expr, Json& value, std::string& error);
/// The live object at a path, or named by a reference field (Type.field or PATH:Type.field); null
/// with `error` set when there is none (a null reference leaves `error` empty).
GameObject* ObjectOf(Engine& e, const std::string& target, std::string& error);
/// The live object at a path; null with `error` set.
GameObject* ObjectAt(Engine& e, const std::string& path, std::string& error);

/// A float as the shortest decimal that reads back as the same float (1.2f prints 1.2).
Json FloatJson(float f);

}  // namespace runner
}  // namespace krimble
