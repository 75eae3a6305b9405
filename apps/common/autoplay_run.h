#pragma once
// `krimble-run --autoplay N`: plays N cases and prints the summary.

#include "autoplay.h"
#include "autoplay_ads.h"

#include <optional>

#include <string>

namespace krimble {

/// Plays `cases` cases on a prepared host, shows a progress bar when stdout is a terminal,
/// prints the summary and, with `reportDir`, writes the report there. With `ads` the ad network
/// behaves so for the whole run, the bot takes every offer, and the run fails (exit 1) when a
/// rewarded grant is not paid for by a displayed view. Returns the exit code.
int RunAutoplay(GameHost& host, int cases, const AutoplayOptions& options, const std::string& reportDir,
                std::optional<AdBehaviour> ads = std::nullopt);

}  // namespace krimble
