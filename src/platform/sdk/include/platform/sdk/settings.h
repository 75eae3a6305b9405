#pragma once
// A flat file of named settings: one JSON object whose values are strings, numbers or booleans.
// Serves the deployment settings (ad key and units) and the ad network's remote variables.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace krimble {

class Settings {
public:
    /// Files above this size are refused as malformed.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    Settings() = default;

    /// Parses without logging. On bad input returns nullopt and says what is wrong in `problem`
    /// (never quoting a value, which may be a secret). Numbers and booleans keep their JSON text;
    /// a null value leaves the key unset. Cost: linear in the text.
    static std::optional<Settings> TryParse(std::string_view text, std::string& problem);
    /// As TryParse; bad input gives one error line "<source>: <problem>" and empty settings
    /// marked malformed().
    static Settings Parse(std::string_view text, std::string_view source);
    /// Reads a file. A missing file gives empty settings and no log line; an unreadable or
    /// malformed one gives one error line naming the file and empty settings.
    static Settings Load(const std::string& path);

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetOr(std::string_view key, std::string_view fallback) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::size_t size() const { return values_.size(); }
    const std::map<std::string, std::string, std::less<>>& values() const { return values_; }
    /// The text or file was there but was refused (and has been reported).
    bool malformed() const { return malformed_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    bool malformed_ = false;
};

}  // namespace krimble
