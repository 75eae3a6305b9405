#pragma once
// Without a display the desktop game cannot open its window; it hands over to the headless
// runner next to it instead.

#include <filesystem>
#include <string>
#include <vector>

namespace krimble {

/// Whether a window can be opened: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names
/// a driver explicitly (offscreen needs no display server).
bool HasDisplay();

/// An option both apps share, passed on as it was given ("--scene", "office.json").
struct Option {
    std::string name;
    std::string value;
};

/// The krimble-run beside the program at `self` (installed side by side, or in the build tree's
/// apps/krimble-run/): an executable regular file, found without running anything; empty if none.
std::filesystem::path FindRunner(const std::filesystem::path& self);

/// The runner's argument vector: the runner itself, each option as one "--name=value" word,
/// then a short autoplay.
std::vector<std::string> RunnerArguments(const std::string& runner, const std::vector<Option>& passOn);

/// Replaces this process with krimble-run from the same folder (execv with an argument vector,
/// no shell), playing a few cases of its autoplay. Returns only on failure, with the exit code.
int ExecHeadless(const std::vector<Option>& passOn);

}  // namespace krimble
