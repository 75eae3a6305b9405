#pragma once
// The one seeded generator behind every random draw, so a run is reproducible from its seed.

#include <cstdint>
#include <random>

namespace krimble {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed();
    /// An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();
    /// The next raw 32-bit draw.
    static std::uint32_t Next();
};

}  // namespace krimble
