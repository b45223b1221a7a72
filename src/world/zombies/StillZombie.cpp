/*
 * Holds the sleep and wake steps of zombies that stay in place: coming into view calls the
 * subclass's OnWake, which can use WakeBody and Roar.
 */
#include "world/zombies/StillZombie.h"

#include "audio/LevelMusicController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/anim/Ragdoll.h"
#include "platform/physics/Rigidbody2D.h"

namespace hh {

void StillZombie::Start() { SetMainMass(WeightCoef()); }

void StillZombie::OnBecameVisible() {
    // A simulated body means the zombie is already awake, so seeing it again changes nothing.
    if (!_rigidbody2D || _rigidbody2D->Simulated() || ragdollApplied) return;
    OnWake();
}

void StillZombie::OnBecameInvisible() {
    if (isZombieDead || ragdollApplied) Object().SetActive(false);
}

void StillZombie::WakeBody() {
    if (skeletonRagdoll) skeletonRagdoll->SetEnabled(true);
    for (Collider2D* c : colliders) c->SetEnabled(true);
    // This needs a body; OnBecameVisible returns before OnWake when there is none.
    _rigidbody2D->SetSimulated(true);
}

void StillZombie::Roar() {
    if (roarSoundPlayed) return;
    roarSoundPlayed = true;
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayZombieRoarSound();
}

}  // namespace hh
