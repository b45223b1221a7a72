#pragma once

namespace hh {

// Classic gradient noise on a unit grid with a fixed permutation: the same (x, y) gives the same value in
// every run. Values lie in 0..1, are 0.5 at whole-number points and change smoothly between them.
class PerlinNoise {
public:
    static float Sample(float x, float y);
};

}  // namespace hh
