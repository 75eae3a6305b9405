#pragma once
// Runner scripts: one command per line, a '#' that starts a word starts a comment, arguments
// split on blanks with double-quoted strings kept whole ("a b" is one argument; a backslash
// escapes a quote or a backslash inside quotes).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

/// The most frames one command plays, and the last frame a replay may name: a bound that keeps
/// every count in an int and any run finite (over a year of game time at 60 frames a second).
constexpr std::int64_t kMaxFrames = 2147483647;

/// The largest script file that is read.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

struct ScriptCommand {
    int line = 0;
    std::string text;               // the command as written, comment stripped
    std::string verb;
    std::vector<std::string> args;  // quoted arguments keep their quotes, so values can tell "1" from 1
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line N: what is wrong"
};

/// Splits a script into commands; never fails as a whole, reports bad lines in `errors`.
ScriptParse ParseScript(std::string_view text);
/// Removes the quotes and escapes of a quoted argument; returns other arguments unchanged.
std::string Unquote(std::string_view arg);
bool IsQuoted(std::string_view arg);

}  // namespace krimble
