#pragma once

namespace hh {

// Classic gradient noise on a unit grid with a fixed permutation: the same (x, y) gives the same value in
// every run. Values lie in 0..1, are 0.5 at whole-number points and change smoothly between them; a
// coordinate that is not finite gives 0.5.
//
//     float n = PerlinNoise::Noise(0.5f, seconds * speed * 0.5f);
class PerlinNoise {
public:
    static float Noise(float x, float y);
};

}  // namespace hh
