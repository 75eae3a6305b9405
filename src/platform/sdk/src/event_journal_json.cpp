// The JSON form of a recorded event.

#include "platform/sdk/event_journal.h"

#include <nlohmann/json.hpp>

namespace krimble {
namespace {
using OrderedJson = nlohmann::ordered_json;
}  // namespace

// Dumps without indentation, and JSON escapes line breaks inside strings, so an event always fills
// one line and the journal can separate events with '\n'. The ordered type keeps the keys in the
// order they are assigned here.
std::string ToJsonLine(const RecordedEvent& event) {
    OrderedJson j;
    j["kind"] = event.kind;
    j["names"] = event.names;
    j["value"] = event.value ? OrderedJson(*event.value) : OrderedJson(nullptr);
    // Starts as an object so that an event without parameters gives {} and not null, which
    // FromJsonLine would refuse.
    OrderedJson params = OrderedJson::object();
    for (const auto& entry : event.parameters)  // a pair, not a binding: clang 14 cannot capture those
        std::visit([&params, &entry](const auto& v) { params[entry.first] = v; }, entry.second);
    j["parameters"] = std::move(params);
    j["time"] = event.time;
    // Replacing bad UTF-8 keeps one stray byte from a caller from losing the whole line.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Accepts a line whole or not at all: one missing key or wrong type gives nullopt, never a partly
// filled event.
std::optional<RecordedEvent> FromJsonLine(std::string_view line) {
    // The last argument turns exceptions off; bad JSON comes back as a discarded value.
    const OrderedJson j = OrderedJson::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RecordedEvent e;
    const auto kind = j.find("kind");
    const auto names = j.find("names");
    const auto value = j.find("value");
    const auto params = j.find("parameters");
    const auto time = j.find("time");
    // Types are checked before get, which throws on a mismatch. The value key must be present even
    // when it holds null.
    if (kind == j.end() || !kind->is_string() || names == j.end() || !names->is_array() || value == j.end() ||
        params == j.end() || !params->is_object() || time == j.end() || !time->is_number())
        return std::nullopt;
    e.kind = kind->get<std::string>();
    for (const OrderedJson& n : *names) {
        if (!n.is_string()) return std::nullopt;
        e.names.push_back(n.get<std::string>());
    }
    if (value->is_number()) e.value = value->get<float>();
    else if (!value->is_null()) return std::nullopt;
    for (auto it = params->begin(); it != params->end(); ++it) {
        // Parameters may be integers or strings; 1.5, true or a nested object refuses the line.
        if (it->is_number_integer()) e.parameters.emplace_back(it.key(), it->get<int>());
        else if (it->is_string()) e.parameters.emplace_back(it.key(), it->get<std::string>());
        else return std::nullopt;
    }
    e.time = time->get<double>();
    return e;
}

}  // namespace krimble
