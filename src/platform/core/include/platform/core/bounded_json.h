#pragma once
// JSON text from files read into a tree within limits: a hostile file cannot nest deeper than a
// limit (the readers of a tree walk it by recursion) nor hold more values than a limit (a tree
// takes many times its text's size in memory). Both stop the parse before the tree holds them.

#include "platform/core/codec.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace krimble {

struct BoundedJson {
    enum class Result {
        OK,
        NOT_JSON,        // a syntax error or a number too large for a double
        TOO_DEEP,        // arrays and objects nested deeper than the limit
        TOO_MANY_VALUES  // more values than the budget allowed
    };
    Result result = Result::OK;
    /// Why the text was refused, for a problem line: "not valid JSON (...)", "nested deeper than
    /// 600 levels of arrays and objects", "more than 1000000 JSON values". Holds no byte of the
    /// text but printable ASCII.
    std::string problem;
    bool ok() const { return result == Result::OK; }
};

/// Parses `text` into `out`. Each value (a number, a string, an array, ...) takes one of
/// `valuesLeft`, so that one budget may serve several files; `valuesLimit` names the budget's
/// size in the problem line.
BoundedJson ParseBoundedJson(std::string_view text, Json& out, int maxNesting, std::size_t& valuesLeft,
                             std::size_t valuesLimit);

}  // namespace krimble
