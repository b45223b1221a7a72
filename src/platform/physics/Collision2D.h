#pragma once
#include <array>

#include "platform/math/Vec2.h"

namespace hh {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;   // world units
    Vec2 normal;  // unit, from the other collider towards this one (the way this side is pushed)
};

// One new contact between two colliders, as seen from one side ("own") and reported after the physics step.
// The pointers are valid during the callback only.
struct Collision2D {
    Collider2D* ownCollider = nullptr;
    Rigidbody2D* ownRigidbody = nullptr;  // null when the own collider has no body
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;  // null when the other collider has no body
    // The object that carries the other body, or the other collider's own object when it has none: the layer
    // that "the other party is on".
    GameObject* otherObject = nullptr;
    // Velocity of the other side minus this side's at the first contact point, just before the bodies met
    // (world units per second). Its length is the impact speed.
    Vec2 relativeVelocity;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    int OtherLayer() const;
    const ContactPoint2D* FirstContact() const { return contactCount > 0 ? &contacts[0] : nullptr; }
};

}  // namespace hh
