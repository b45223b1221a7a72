/*
 * Breaks a crate into its fragments on a hard or smashing contact and rebuilds it for the pool
 * once they are gone. Start records the fragments' intact poses, Destroy swaps the whole crate for
 * the launched fragments, AddDestroyedPart counts them out, and ResetCrate restores the recorded
 * poses and deactivates the object. isDestroyed stays true from the break to the reset.
 */
#include "world/hazards/Obstacle.h"

#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "core/RunResults.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/hazards/ObstaclePart.h"

namespace hh {

void Obstacle::Start() {
    cratePartsCount = static_cast<int>(obstacleParts.size());
    destroyedCratePartsCount = 0;
    cratePartsPosition.clear();
    cratePartsRotation.clear();
    for (ObstaclePart* part : obstacleParts) {
        cratePartsPosition.push_back(part->GetTransform().LocalPosition());
        cratePartsRotation.push_back(part->GetTransform().Rotation());
    }
    brakeForce = Random::Range(kMinBreakSpeed, kMaxBreakSpeed);
    if (rb2D) rb2D->SetMass(RunResults::obstacleWeightsCoef * GameData::GetCrateWeightCoef(id));
}

void Obstacle::OnCollisionEnter2D(const Collision2D& collision) {
    // A second contact reported in the same step as the break finds the crate already broken.
    if (isDestroyed) return;
    const int layer = collision.OtherLayer();
    if (layer == PhysicsLayers::kPutAway) {
        Object().SetActive(false);
        GetTransform().SetRotation(0.0f);
    } else if (layer == PhysicsLayers::kSmashing || collision.relativeVelocity.Length() > brakeForce) {
        Destroy();
    }
}

void Obstacle::Destroy() {
    isDestroyed = true;
    if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayCrateBreakSound();
    // Read before the body turns static, since a static body has no velocity to hand to the
    // fragments.
    const Vec2 velocity = rb2D ? rb2D->Velocity() : Vec2{};
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    if (rb2D) rb2D->SetBodyType(RigidbodyType2D::Static);
    if (boxColl2D) boxColl2D->SetEnabled(false);
    for (ObstaclePart* part : obstacleParts) {
        // Activation comes first because AddForce starts a fragment's removal timer only while it
        // is active; without that timer it would neither expire nor be counted on leaving the
        // view.
        part->Object().SetActive(true);
        part->AddForce(Vec3{velocity, 0.0f});
    }
    // A crate without fragments has nothing to wait for.
    if (obstacleParts.empty()) ResetCrate();
}

void Obstacle::AddDestroyedPart() {
    ++destroyedCratePartsCount;
    // With three fragments, the third call rebuilds the crate.
    if (destroyedCratePartsCount >= cratePartsCount) ResetCrate();
}

void Obstacle::ResetCrate() {
    destroyedCratePartsCount = 0;
    isDestroyed = false;
    // Goes before the fragments: their saved rotations are world angles, and turning the crate
    // afterwards would turn them too.
    GetTransform().SetRotation(0.0f);
    // The second bound covers a reset before Start has saved any poses.
    for (size_t i = 0; i < obstacleParts.size() && i < cratePartsPosition.size(); ++i) {
        ObstaclePart* part = obstacleParts[i];
        if (part->rb2D) part->rb2D->Sleep();
        part->GetTransform().SetRotation(cratePartsRotation[i]);
        part->GetTransform().SetLocalPosition(cratePartsPosition[i]);
    }
    if (boxColl2D) boxColl2D->SetEnabled(true);
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    if (rb2D) rb2D->SetBodyType(RigidbodyType2D::Dynamic);
    if (Object().ActiveInHierarchy()) {
        if (rb2D) rb2D->Sleep();
        Object().SetActive(false);
    }
}

}  // namespace hh
