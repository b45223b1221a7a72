#pragma once
#include "platform/math/Vec2.h"

namespace hh {

class Collider2D;
class Rigidbody2D;

// The nearest collider a ray met. The pointers stay valid until the scene changes the world again.
struct RaycastHit2D {
    Vec2 point;             // world units
    Vec2 normal;            // unit surface normal at the point, facing the ray's origin
    float distance = 0.0f;  // world units from the origin
    float fraction = 0.0f;  // distance / ray length
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body the collider is attached to; null for a bodiless collider
};

}  // namespace hh
