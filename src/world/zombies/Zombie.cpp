/*
 * Turns contacts into a zombie's death and handles the body, skin and mass that all kinds share.
 * OnCollisionEnter2D decides whether a contact kills and calls the subclass's HitZombie, which can
 * pass its push and price to Hit; KillZombie reaches the same ragdoll without touching the run's
 * results. Once ragdollApplied is set, animation, contacts and further hits are ignored.
 */
#include "world/zombies/Zombie.h"

#include <algorithm>

#include "audio/LevelMusicController.h"
#include "core/PhysicsLayers.h"
#include "core/RunResults.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/anim/SkeletonRenderer.h"
#include "platform/scene/Time.h"
#include "world/RunCar.h"

namespace hh {

void Zombie::Awake() {
    if (isInBonusLevel) Object().SetLayer(PhysicsLayers::kBonusZombies);
}

void Zombie::Update() {
    if (!skeletonAnimation || ragdollApplied || !animationEnabled) return;
    for (const std::string& e : skeletonAnimation->Advance(Time::DeltaTime())) OnAnimationEvent(e);
}

Zombie* Zombie::Of(GameObject& object) {
    // The walk starts at the object itself, so the nearest zombie up the tree wins.
    for (Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Zombie* z = t->Owner().GetComponent<Zombie>()) return z;
    return nullptr;
}

void Zombie::OnCollisionEnter2D(const Collision2D& collision) {
    if (ragdollApplied) return;
    const float mass = _rigidbody2D ? _rigidbody2D->Mass() : 1.0f;
    // In a bonus level a fast enough contact kills whatever was touched; a slower one falls
    // through to the layer checks below.
    if (isInBonusLevel && collision.relativeVelocity.Length() > killForce) {
        isZombieDead = true;
        const Vec2 v = collision.ownRigidbody ? collision.ownRigidbody->Velocity() : Vec2{};
        // With the default collisionForce of 500, a 2 kg zombie whose body moves at 3 units/s is
        // pushed with 3 * 2 * 500 = 3000.
        HitZombie(v * mass * collisionForce);
        return;
    }
    if (!collision.FirstContact() || !collision.otherCollider) return;
    GameObject& other = collision.otherCollider->Object();
    if (other.Layer() == PhysicsLayers::kCar && !isZombieDead) {
        isZombieDead = true;
        HitZombie();
    } else if (other.Layer() == PhysicsLayers::kSmashing && !isZombieDead) {
        isZombieDead = true;
        // Thrown along the smashing part's up direction: its parent's right axis turned a quarter turn.
        Vec2 r{1, 0};
        // Subtracting the two points cancels the parent's position, and normalizing cancels its
        // scale. A parent turned a quarter turn left has its right axis at (0, 1), so the push
        // goes along (-1, 0); without a parent it goes straight up.
        if (Transform* parent = other.GetTransform().Parent())
            r = (parent->TransformPoint({1, 0}) - parent->TransformPoint({0, 0})).Normalized();
        HitZombie(Vec2{-r.y, r.x} * mass * kTuning.smashPushPerKg);
    }
}

// Without a current car the push is zero, but the hit still counts and pays.
Vec2 Zombie::CarPush() const {
    const RunCar* car = RunCar::Current();
    const Vec2 v = car ? car->CarVelocity() : Vec2{};
    return v * (_rigidbody2D ? _rigidbody2D->Mass() : 1.0f) * kTuning.carPushPerKg;
}

void Zombie::Hit(Vec2 force, int coins) {
    if (ragdollApplied) return;
    // Set before anything is counted, so a repeated call can neither count nor pay again.
    ragdollApplied = true;
    RunResults::zombiesHit += 1;
    RunResults::zombieCoins += coins;
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayZombieSplatSound();
    StopMoving();
    if (_rigidbody2D) _rigidbody2D->SetSimulated(false);
    ApplyRagdoll(force);
}

void Zombie::KillZombie() { KillZombie(kTuning.limpPush); }

void Zombie::KillZombie(Vec2 force) {
    if (ragdollApplied) return;
    ragdollApplied = true;
    ApplyRagdoll(force);
}

void Zombie::ApplyRagdoll(Vec2 force) {
    // The standing shapes go off even when there is no ragdoll to take over. With one, the fall
    // starts at the body's velocity and the force is added to its root.
    for (Collider2D* c : colliders) c->SetEnabled(false);
    if (!skeletonRagdoll) return;
    skeletonRagdoll->Apply(_rigidbody2D ? _rigidbody2D->Velocity() : Vec2{});
    if (Rigidbody2D* root = skeletonRagdoll->RootRigidbody()) root->AddForce(force, ForceMode2D::Force);
}

// Builds running totals and takes the first one above a random draw. Weights {2, 0, 3} give totals
// {2, 2, 5}: a draw of 1 picks skin 0, a draw of 3 picks skin 2, and no draw can land on skin 1.
int Zombie::PickSkin() const {
    if (!skeletonAnimation || skinWeights.empty()) return -1;
    const size_t skins = skeletonAnimation->GetSkeleton().Data().Skins().size();
    const size_t n = std::min(skins, skinWeights.size());
    std::vector<int> totals(n);
    for (size_t i = 0; i < n; ++i) totals[i] = (i ? totals[i - 1] : 0) + std::max(0, skinWeights[i]);
    // The empty case is tested first because back() needs at least one element.
    if (n == 0 || totals.back() < 1) return -1;
    const int a = Random::Range(0, totals.back() - 1);
    for (size_t i = 0; i < n; ++i)
        if (a < totals[i]) return static_cast<int>(i);
    return -1;
}

void Zombie::SetRandomSkin() {
    if (!setRandomSkin) return;
    const int skin = PickSkin();
    if (skin < 0) return;
    Skeleton& s = skeletonAnimation->GetSkeleton();
    s.SetSkin(s.Data().Skins()[skin]);
    // The new pictures show in this very frame.
    skeletonAnimation->State().Apply(s);
}

// Standing body and ragdoll root get the same mass: a run factor of 10 and a coefficient of 4 give
// both 40.
void Zombie::SetMainMass(float coefficient) {
    const float mass = RunResults::obstacleWeightsCoef * coefficient;
    if (_rigidbody2D) _rigidbody2D->SetMass(mass);
    if (skeletonRagdoll) skeletonRagdoll->SetRootMass(mass);
}

}  // namespace hh
