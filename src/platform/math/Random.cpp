/*
 * Draws all its numbers from one shared engine, so a repeatable run needs the same seed and the
 * same order of calls.
 */
#include "platform/math/Random.h"

namespace hh {
namespace {
constexpr uint64_t kStartSeed = 0x48696c6cULL;
std::mt19937_64 g_engine{kStartSeed};
}  // namespace

void Random::Seed(uint64_t seed) { g_engine.seed(seed); }
void Random::Reset() { g_engine.seed(kStartSeed); }

int Random::Range(int minInclusive, int maxInclusive) {
    // An empty or reversed range returns without drawing, leaving the engine's sequence where it
    // was.
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(g_engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Both ends are reachable: draw on a 2^24 grid over the closed interval.
    const uint64_t steps = 1u << 24;
    // Each k up to 2^24 is exact in a float; k = 2^23 gives the factor 0.5.
    const uint64_t k = std::uniform_int_distribution<uint64_t>(0, steps)(g_engine);
    return min + (max - min) * static_cast<float>(static_cast<double>(k) / steps);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return g_engine; }

}  // namespace hh
