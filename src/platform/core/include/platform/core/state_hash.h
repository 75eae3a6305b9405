#pragma once
// A fingerprint of a running scene, for determinism checks (replays, side-by-side runs).

#include <cstdint>
#include <string>
#include <string_view>

namespace krimble {

class Engine;

/// Hashes every object in scene order (path, active flag, local transform bits) and every
/// component's type, enabled flag and reflected fields, plus the clocks. Cost: one reflection
/// read of the whole scene.
///
/// `transformsNotUnder` (an object path) leaves out the transforms of that object and of every
/// object under it, and nothing else: to compare two runs whose physics bodies may part in the
/// last bits (another processor's build of the physics library) on everything the game decides.
std::uint64_t StateHash(Engine& engine, std::string_view transformsNotUnder = {});
/// The same as 16 lower-case hex digits, the form runs print and compare.
std::string StateHashText(Engine& engine, std::string_view transformsNotUnder = {});

}  // namespace krimble
