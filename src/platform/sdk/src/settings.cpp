/*
 * Reads a flat JSON object of settings into a map from key to text. Load reads the file within a
 * size limit and passes its bytes to Parse, which logs a fault that TryParse only reports.
 * TryParse runs a streaming reader and takes its values only when the whole text was accepted, so
 * one fault discards every setting. Refused input is marked malformed, while a missing file just
 * gives empty settings.
 */
#include "platform/sdk/settings.h"

#include "platform/core/files.h"
#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <set>

namespace krimble {
namespace {

using Json = nlohmann::json;

// Keys come from the file; a huge one would make an unreadable log line.
std::string ShortKey(const std::string& key) {
    constexpr std::size_t kMax = 64;
    // A key of 70 bytes is logged as its first 64 followed by "...".
    return key.size() <= kMax ? key : key.substr(0, kMax) + "...";
}

// nlohmann's messages quote the text last read ("last read: '...'", "overflow parsing '...'"),
// which may be part of a secret value. Grammar tokens it names ('}', '[') are one character:
// the message is cut at the first quoted piece longer than that.
std::string SafeParseMessage(const char* what) {
    std::string m = what;
    // Drops the library's "[json.exception...] " prefix, which says nothing useful to someone
    // editing the file.
    if (m.rfind("[json.exception.", 0) == 0) {
        const std::size_t close = m.find("] ");
        if (close != std::string::npos) m.erase(0, close + 2);
    }
    if (const std::size_t at = m.find("; last read"); at != std::string::npos) m.erase(at);
    for (std::size_t open = m.find('\''); open != std::string::npos; open = m.find('\'', open + 1)) {
        const std::size_t close = m.find('\'', open + 1);
        // In "unexpected '}'" the quotes are two positions apart, so close - open - 1 is 1 and the
        // piece stays. With 'abc' it is 3, and the message is cut at the opening quote. An
        // unclosed quote is cut as well.
        if (close == std::string::npos || close - open - 1 > 1) {
            m.erase(open);
            break;
        }
        // Continues after the closing quote, so that it is not taken for the opening of the next
        // piece.
        open = close;
    }
    while (!m.empty() && (m.back() == ' ' || m.back() == ':' || m.back() == ';')) m.pop_back();
    return m;
}

// Builds the flat map in one pass and stops at the first fault, so no tree is ever built for
// a hostile file.
class FlatObjectReader final : public nlohmann::json_sax<Json> {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::string problem;

    // A null setting is accepted but stored only in nulls_: Get then finds no value, yet a second
    // use of the key is still noticed.
    bool null() override { return depth_ == 0 ? Fail("expected a JSON object of settings, got null") : Value({}, true); }
    bool boolean(bool v) override { return Top("a boolean") && Value(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return Top("a number") && Value(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Top("a number") && Value(std::to_string(v)); }
    // Keeps the number's text as written, so 1.50 stays "1.50" and is not rounded on the way
    // through a double.
    bool number_float(number_float_t, const string_t& text) override { return Top("a number") && Value(text); }
    bool string(string_t& v) override { return Top("a string") && Value(v); }
    bool binary(binary_t&) override { return Fail("binary values are not settings"); }
    bool start_object(std::size_t) override {
        // Only the outermost object is let in, so depth_ is 0 before it and 1 inside it.
        if (depth_ == 1) return Fail("key '" + ShortKey(key_) + "': expected a string, number or boolean, got an object");
        ++depth_;
        return true;
    }
    bool key(string_t& k) override {
        // Both sets are searched, since an earlier null for the same key is not in values.
        if (values.count(k) || nulls_.count(k)) return Fail("key '" + ShortKey(k) + "' appears twice");
        key_ = k;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return Fail("expected a JSON object of settings, got an array");
        return Fail("key '" + ShortKey(key_) + "': expected a string, number or boolean, got an array");
    }
    // Never reached, because start_array always refuses; the interface requires it.
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        return Fail("not valid JSON (" + SafeParseMessage(ex.what()) + ")");
    }

private:
    bool Top(const char* kind) {
        if (depth_ == 0) return Fail(std::string("expected a JSON object of settings, got ") + kind);
        return true;
    }
    bool Value(std::string v, bool isNull = false) {
        if (isNull) nulls_.insert(key_);
        else values.emplace(key_, std::move(v));
        return true;
    }
    bool Fail(std::string why) {
        // Keeps the first reason. Returning false is what makes the parser stop.
        if (problem.empty()) problem = std::move(why);
        return false;
    }

    int depth_ = 0;
    std::string key_;
    std::set<std::string, std::less<>> nulls_;
};

}  // namespace

std::optional<Settings> Settings::TryParse(std::string_view text, std::string& problem) {
    problem.clear();
    // Text of exactly kMaxBytes is still accepted.
    if (text.size() > kMaxBytes) {
        problem = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
        return std::nullopt;
    }
    FlatObjectReader reader;
    // Strict mode also refuses anything but white space after the closing brace, such as `{} x`.
    const bool ok = Json::sax_parse(text, &reader, Json::input_format_t::json, /*strict=*/true);
    if (!ok) {
        problem = reader.problem.empty() ? "not valid JSON" : reader.problem;
        return std::nullopt;
    }
    Settings s;
    s.values_ = std::move(reader.values);
    return s;
}

Settings Settings::Parse(std::string_view text, std::string_view source) {
    std::string problem;
    if (std::optional<Settings> s = TryParse(text, problem)) return std::move(*s);
    Log::Error("{}: {}; ignored", source, problem);
    Settings refused;
    // Lets a caller tell refused settings from ones that are simply empty.
    refused.malformed_ = true;
    return refused;
}

Settings Settings::Load(const std::string& path) {
    const FileRead file = ReadFile(path, kMaxBytes);
    // A missing file is a normal case: nothing is logged and the result is not marked malformed.
    if (file.problem == FileProblem::NOT_FOUND) return {};
    if (!file.ok()) {
        if (file.problem == FileProblem::TOO_LARGE)
            Log::Error("{}: larger than {} KiB; ignored", path, kMaxBytes / 1024);
        else if (file.problem == FileProblem::FOLDER)
            Log::Error("{}: is a folder, not a settings file; ignored", path);
        else
            Log::Error("{}; ignored", file.error());
        Settings refused;
        refused.malformed_ = true;
        return refused;
    }
    return Parse(file.bytes, path);
}

// Returns a copy of the text; nullopt covers both an absent key and one set to null. An empty
// string is a value and is returned.
std::optional<std::string> Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetOr(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace krimble
