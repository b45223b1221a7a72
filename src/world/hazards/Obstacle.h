#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"

namespace hh {

class BoxCollider2D;
class ObstaclePart;
class Rigidbody2D;
class SpriteRenderer;

// A pushable crate (or plank) that breaks into its pre-cut fragments when knocked hard enough or touched
// by a smashing part. It is never destroyed: once its last fragment has gone it puts itself back together,
// inactive, free in its pool again.
class Obstacle : public Behaviour {
public:
    // Bounds of the breaking speed each crate draws at its first start (units/s of relative contact speed).
    static constexpr float kMinBreakSpeed = 3.0f;
    static constexpr float kMaxBreakSpeed = 7.0f;

    int id = 0;                                // index into the crate weight table
    SpriteRenderer* spriteRenderer = nullptr;  // the whole crate's picture
    Rigidbody2D* rb2D = nullptr;               // dynamic while whole
    BoxCollider2D* boxColl2D = nullptr;
    std::vector<ObstaclePart*> obstacleParts;  // child objects, inactive while the crate is whole

    float brakeForce = 15.0f;               // relative contact speed to exceed, units/s; drawn at first start
    std::vector<Vec3> cratePartsPosition;   // each fragment's place relative to the crate (units)
    std::vector<float> cratePartsRotation;  // each fragment's world rotation at first start (degrees)
    int cratePartsCount = 0;
    int destroyedCratePartsCount = 0;  // fragments gone since the last break
    bool isDestroyed = false;

    // Once, the first time the pool activates the crate: saves the fragments' places, draws the break
    // threshold and sets the mass from the car set-up and the crate's weight factor.
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // Breaks the crate: hides it, freezes its body, launches the fragments with its velocity.
    void Destroy();
    // One fragment has gone; the last one puts the crate back together.
    void AddDestroyedPart();
    // Whole again, inactive, fragments back in place.
    void ResetCrate();
};

}  // namespace hh
