#include "world/hazards/ObstaclePart.h"

#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "world/hazards/Obstacle.h"

namespace hh {

void ObstaclePart::AddForce(Vec3 relativeVelocity) {
    if (rb2D) {
        rb2D->SetVelocity(relativeVelocity.XY() * Random::Range(kMinScatter, kMaxScatter));
        rb2D->SetAngularVelocity(Random::Range(kMinSpin, kMaxSpin));
    }
    if (IsActiveAndEnabled()) {
        removalTimerRunning = true;
        removalTimeLeft_ = kLifetime;
    }
}

void ObstaclePart::Update() {
    if (!removalTimerRunning) return;
    removalTimeLeft_ -= Time::DeltaTime();
    if (removalTimeLeft_ <= 0.0f) HidePart();
}

void ObstaclePart::OnBecameInvisible() {
    if (removalTimerRunning) HidePart();
}

void ObstaclePart::HidePart() {
    removalTimerRunning = false;
    // Counting the last fragment resets the crate, which deactivates it and so this fragment with it.
    if (obstacle) obstacle->AddDestroyedPart();
    Object().SetActive(false);
}

void ObstaclePart::OnDisable() {
    // Only when this fragment itself was switched off under a crate still out on the road: not when the
    // crate goes, nor when the scene is torn down around them.
    if (removalTimerRunning && !Object().ActiveSelf() && obstacle && obstacle->Object().ActiveInHierarchy()) {
        removalTimerRunning = false;
        if (obstacle) obstacle->AddDestroyedPart();
    }
}

}  // namespace hh
