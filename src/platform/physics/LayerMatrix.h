#pragma once
#include <array>
#include <cstdint>

namespace hh {

// Which pairs of the 32 object layers collide. Symmetric; every pair collides until told otherwise.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { Reset(); }
    void Reset() { rows_.fill(0xFFFFFFFFu); }
    void SetCollision(int a, int b, bool collide);
    bool Collides(int a, int b) const;
    // Bit i set when layer `layer` collides with layer i.
    uint32_t Mask(int layer) const;

private:
    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }
    std::array<uint32_t, kLayers> rows_{};
};

}  // namespace hh
