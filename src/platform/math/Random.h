#pragma once
#include <cstdint>
#include <random>

namespace hh {

// The one random source of the process. Seed it (--seed, or a test) to make a run repeatable.
class Random {
public:
    static void Seed(uint64_t seed);
    // Back to the seed a fresh process starts with.
    static void Reset();
    // Uniform integer in [minInclusive, maxInclusive].
    static int Range(int minInclusive, int maxInclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};

}  // namespace hh
