#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"
#include "world/hazards/ExplosionTuning.h"

namespace hh {

class BoxCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;

// An explosive barrel. A hard enough knock or a smashing part sets it off: it bursts, throws every body in
// reach away from itself (the car by its armour's fraction), hits the zombies in reach, shakes the camera
// or now and then slows the game down, and when its burst is over it is free in its pool again.
class Explosion : public Behaviour {
public:
    static constexpr ExplosionTuning kTuning{};

    // Hits a zombie on the given object with a push (force units); false when the object carries no
    // zombie. Set by whoever builds the zombies; without it the zombies in reach are skipped.
    static inline std::function<bool(GameObject& object, Vec2 force)> hitZombie;

    SpriteRenderer* barrelsRenderer = nullptr;
    ParticleSystem* explosionParticles = nullptr;  // its duration is how long the barrel stays after bursting
    std::vector<ParticleSystem*> extraParticles;   // flash and smoke, played with the main burst
    BoxCollider2D* collider = nullptr;
    Rigidbody2D* rigidBody = nullptr;

    float force = 0.0f;            // force units, drawn at each explosion
    float radius = 0.0f;           // world units, drawn at each explosion
    float upliftModifer = 0.0f;    // weakens the upward part of the push, drawn at each explosion
    float explosionImpuls = 0.0f;  // relative contact speed to exceed (units/s), drawn at each activation
    bool doExplosion = true;
    uint32_t layerMask = 0;  // what the explosion reaches: the car, the obstacles, the zombies

    // Armed again each time the barrel is placed.
    void OnEnable() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    // Counts down to putting the barrel away once it has burst.
    void Update() override;

    void InitExplosion();
    void Explode();
    void AddExplosionForce(Rigidbody2D& body, float explosionForce, float explosionRadius, float upliftModifier);
    void SlowMotionEffect();
    // Puts the barrel away once its burst has run its course.
    void ResetBarrel();
    // True slowMotionPercent times in a hundred: slow motion rather than a camera shake.
    static bool DrawSlowMotion();

private:
    bool resetting_ = false;
    float resetTimeLeft_ = 0.0f;  // seconds of game time
};

}  // namespace hh
