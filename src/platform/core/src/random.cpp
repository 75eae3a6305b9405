/*
 * One process-wide Mersenne Twister from which every draw is taken through Next(), so a seed and
 * an order of calls fix the whole sequence.
 */
#include "platform/core/random.h"

namespace krimble {
namespace {
struct RandomState {
    std::uint64_t seed = 1;
    std::mt19937 gen{1};
};
RandomState& S() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    S().seed = seed;
    // The generator takes 32 bits of seed; folding in the upper half makes it count too.
    S().gen.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

std::uint64_t Random::seed() { return S().seed; }
std::uint32_t Random::Next() { return static_cast<std::uint32_t>(S().gen()); }

int Random::Range(int min, int max) {
    // An empty range returns without using up a draw.
    if (max <= min) return min;
    // Multiply-shift keeps the draw portable (std distributions differ between libraries).
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // max is never returned: for 0 to 6, a draw of 2147483648 gives 3.
    return static_cast<int>(min + static_cast<std::int64_t>((Next() * span) >> 32));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() { return static_cast<float>(Next() / 4294967295.0); }

}  // namespace krimble
