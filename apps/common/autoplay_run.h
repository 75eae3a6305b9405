#pragma once
// `krimble-run --autoplay N`: plays N cases and prints the summary.

#include "autoplay.h"

#include <string>

namespace krimble {

/// Plays `cases` cases on a prepared host, shows a progress bar when stdout is a terminal,
/// prints the summary and, with `reportDir`, writes the report there. Returns the exit code.
int RunAutoplay(GameHost& host, int cases, const AutoplayOptions& options, const std::string& reportDir);

}  // namespace krimble
