/*
 * Keeps a process-wide table of tween properties by name, filled by Register and read by Find and
 * Names.
 */
#include "platform/tween/tween_properties.h"

#include <map>

namespace krimble {
namespace {
// Built on first use, so registration works from static initializers too.
std::map<std::string, TweenProperty, std::less<>>& Table() {
    static std::map<std::string, TweenProperty, std::less<>> table;
    return table;
}
}  // namespace

// Registering a name again replaces the earlier entry.
bool TweenProperties::Register(std::string name, TweenValueKind kind, std::string needs, TweenFactory make) {
    TweenProperty p{name, kind, std::move(needs), std::move(make)};
    Table()[std::move(name)] = std::move(p);
    return true;
}

const TweenProperty* TweenProperties::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> TweenProperties::Names() {
    std::vector<std::string> out;
    for (const auto& [name, p] : Table()) out.push_back(name);
    return out;
}

}  // namespace krimble
