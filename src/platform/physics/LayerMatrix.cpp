/*
 * Keeps one 32-bit row per layer and writes both mirrored bits, so Collides(3, 5) and Collides(5,
 * 3) agree; invalid layers collide with nothing.
 */
#include "platform/physics/LayerMatrix.h"

namespace hh {

void LayerMatrix::SetCollision(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

bool LayerMatrix::Collides(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (rows_[a] >> b) & 1u;
}

uint32_t LayerMatrix::Mask(int layer) const { return Valid(layer) ? rows_[layer] : 0u; }

}  // namespace hh
