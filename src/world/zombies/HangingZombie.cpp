/*
 * Wakes a hanging zombie and drops it as a ragdoll when something on the car layer enters its
 * trigger. The drop and the paid hit share ragdollApplied, so whichever comes first shuts out the
 * other.
 */
#include "world/zombies/HangingZombie.h"

#include "core/PhysicsLayers.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/anim/SkeletonRenderer.h"

namespace hh {

void HangingZombie::ApplyRagdoll() {
    if (ragdollApplied) return;
    ragdollApplied = true;
    for (Collider2D* c : colliders) c->SetEnabled(false);
    if (_rigidbody2D) _rigidbody2D->SetSimulated(false);
    if (skeletonRagdoll) skeletonRagdoll->Apply(_rigidbody2D ? _rigidbody2D->Velocity() : Vec2{});
}

void HangingZombie::OnWake() {
    WakeBody();
    Roar();
    animationEnabled = true;
    // The present skin stays when setRandomSkin is off or the weights cannot pick one.
    SetRandomSkin();
}

void HangingZombieTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (other.Object().Layer() == PhysicsLayers::kCar && hangingZombie) hangingZombie->ApplyRagdoll();
}

}  // namespace hh
