#pragma once
// Without a display the desktop game cannot open its window; it hands over to the headless
// runner next to it instead.

#include <string>
#include <vector>

namespace krimble {

/// Whether a window can be opened: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names
/// a driver explicitly (offscreen needs no display server).
bool HasDisplay();

/// Replaces this process with krimble-run from the same folder: its autoplay for a few seconds
/// when it has one, else its summary run. `passOn` are options both apps share (--scene,
/// --store, --seed). Returns only on failure, with the exit code.
int ExecHeadless(const std::vector<std::string>& passOn);

}  // namespace krimble
