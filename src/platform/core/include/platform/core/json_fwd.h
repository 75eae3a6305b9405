#pragma once
// The JSON type by name, for headers that pass it by reference: only the files that parse,
// print or build JSON include the full header (platform/core/codec.h), which is costly to compile.

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace krimble {

using Json = nlohmann::json;

/// A JSON value kept by a type whose header cannot include the full JSON header (a bound
/// call's argument). Copies share the value, which never changes once made.
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(const Json& value);
    /// Takes the value over without copying it (a scene's field values may be large).
    explicit JsonValue(Json&& value);
    /// The value; null when none was set.
    const Json& get() const;

private:
    std::shared_ptr<const Json> value_;
};

}  // namespace krimble
