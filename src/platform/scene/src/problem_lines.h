#pragma once
// The problem lines of one load, bounded: a file of a hundred thousand broken objects gives a
// readable report, not a hundred thousand lines.

#include "platform/scene/scene_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace krimble {

/// Whether the list is full: further lines are dropped, so need not be made (a deep object's
/// path is long, and making it for every dropped line would cost more than the load).
inline bool ProblemsFull(const std::vector<std::string>& problems) {
    return problems.size() > SceneFile::kMaxProblems;
}

/// Adds "FILE: WHERE: FIELD: WHAT" while the list holds fewer than SceneFile::kMaxProblems
/// lines; the first line past that says that the rest are not listed.
inline void AddProblem(std::vector<std::string>& problems, std::string_view file, std::string_view where,
                       std::string_view field, std::string_view what) {
    if (ProblemsFull(problems)) return;
    std::string line;
    if (problems.size() == SceneFile::kMaxProblems) {
        line.append(file).append(": /: : more problems follow; only the first ");
        line.append(std::to_string(SceneFile::kMaxProblems)).append(" are listed");
    } else {
        line.reserve(file.size() + where.size() + field.size() + what.size() + 6);
        line.append(file).append(": ").append(where).append(": ").append(field).append(": ").append(what);
    }
    problems.push_back(std::move(line));
}

}  // namespace krimble
