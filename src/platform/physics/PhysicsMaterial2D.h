#pragma once

namespace hh {

// Surface values of a collider. Two touching colliders use the geometric mean of their frictions and the
// larger of their bouncinesses.
struct PhysicsMaterial2D {
    float friction = 0.4f;    // Coulomb coefficient, usually 0..1
    float bounciness = 0.0f;  // restitution: 0 no bounce, 1 keeps the full normal speed
};

}  // namespace hh
