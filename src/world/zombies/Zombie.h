#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/math/Vec2.h"
#include "world/zombies/ZombieTuning.h"

namespace hh {

class Collider2D;
class GameObject;
class Ragdoll;
class Rigidbody2D;
class SkeletonRenderer;

// What every zombie shares: which contacts kill it, the count and the coins of a kill, the limp death as
// a ragdoll, and the weighted choice of its skin. A zombie dies once; after that it ignores everything.
class Zombie : public Behaviour {
public:
    static constexpr ZombieTuning kTuning{};

    bool isInBonusLevel = false;
    float collisionForce = 500.0f;  // push factor of a bonus-level kill
    float killForce = 1.0f;         // contact speed (units/s) a bonus-level kill must exceed
    SkeletonRenderer* skeletonAnimation = nullptr;
    Ragdoll* skeletonRagdoll = nullptr;
    std::vector<Collider2D*> colliders;
    Rigidbody2D* _rigidbody2D = nullptr;
    bool setRandomSkin = false;
    std::vector<int> skinWeights;  // one per skin, in the skeleton's skin order
    bool ragdollApplied = false;
    bool isZombieDead = false;
    // Whether the skeleton's animation runs (off while the zombie sleeps).
    bool animationEnabled = true;

    virtual void HitZombie() = 0;
    virtual void HitZombie(Vec2 force) = 0;
    // A limp death that pays nothing: pushed down, or by the given force.
    void KillZombie();
    void KillZombie(Vec2 force);
    void SetRandomSkin();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    // The zombie an object belongs to (on it or up its parents), if any.
    static Zombie* Of(GameObject& object);

protected:
    // The shared hit: counts and pays once, then falls as a ragdoll pushed by the force (force units).
    void Hit(Vec2 force, int coins);
    // The push of a car hit: the car's velocity times this zombie's mass times the car push per kilogram.
    Vec2 CarPush() const;
    // Kinds with a movement routine stop it here.
    virtual void StopMoving() {}
    // The skin index the weights pick, or -1 when they cannot pick.
    int PickSkin() const;
    void SetMainMass(float coefficient);
    // Called with the names of the animation events as they pass.
    virtual void OnAnimationEvent(const std::string&) {}

private:
    void ApplyRagdoll(Vec2 force);
};

}  // namespace hh
