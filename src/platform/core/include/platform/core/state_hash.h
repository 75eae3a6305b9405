#pragma once
// A fingerprint of a running scene, for determinism checks (replays, side-by-side runs).

#include <cstdint>
#include <string>

namespace krimble {

class Engine;

/// Hashes every object in scene order (path, active flag, local transform bits) and every
/// component's type, enabled flag and reflected fields, plus the clocks. Cost: one reflection
/// read of the whole scene.
std::uint64_t StateHash(Engine& engine);
/// The same as 16 lower-case hex digits, the form runs print and compare.
std::string StateHashText(Engine& engine);

}  // namespace krimble
