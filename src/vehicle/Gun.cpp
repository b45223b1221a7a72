#include "vehicle/Gun.h"

#include "audio/LevelMusicController.h"
#include "core/PhysicsLayers.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"
#include "vehicle/CarRun.h"
#include "world/zombies/Zombie.h"

namespace hh {

namespace {

// Sits on the trigger's object, where the physics reports the entries.
class GunTriggerRelay : public Behaviour {
public:
    explicit GunTriggerRelay(Gun& gun) : gun_(gun) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        // The trigger belongs to the car and meets the road and the crates too: only zombies cost bullets.
        if (other.Object().Layer() == PhysicsLayers::kZombies && gun_.IsActiveAndEnabled()) gun_.Shoot(other);
    }

private:
    Gun& gun_;
};

}  // namespace

void Gun::Start() {
    if (gunTrigger && !gunTrigger->Object().GetComponent<GunTriggerRelay>())
        gunTrigger->Object().AddComponent<GunTriggerRelay>(*this);
}

void Gun::Shoot(Collider2D& other) {
    bullets -= 1;
    if (bullets >= 0) {
        if (run) run->UpdateBulletCounter(bullets);
        if (LevelMusicController* music = LevelMusicController::Instance()) music->PlayShotSound();
        if (bullets == 0) {
            if (muzzleFlash) muzzleFlash->Object().SetActive(false);
            if (gunTrigger) gunTrigger->SetEnabled(false);
        }
    }
    AnimateMuzzleFlash();
    Zombie* zombie = other.Object().GetComponent<Zombie>();
    if (!zombie) return;
    const Vec2 o = GetTransform().TransformPoint({0, 0});
    const Vec2 forward = (GetTransform().TransformPoint({1, 0}) - o).Normalized();
    const float mass = zombie->_rigidbody2D ? zombie->_rigidbody2D->Mass() : 1.0f;
    zombie->HitZombie(forward * mass * kShotPushPerKg);
}

void Gun::AnimateMuzzleFlash() {
    if (!muzzleFlash) return;
    SpriteRenderer* flash = muzzleFlash;
    auto alpha = [flash] { return flash->GetColor().a; };
    auto setAlpha = [flash](float a) { flash->SetColor(flash->GetColor().WithAlpha(a)); };
    TweenService& tweens = TweenService::Instance();
    // Linked to the picture, so a car taken down mid-blink leaves no tween behind.
    tweens.NewSequence()
        .Append(tweens.To<float>(alpha, setAlpha, 1.0f, kFlashBlinkSeconds))
        .Append(tweens.To<float>(alpha, setAlpha, 0.0f, kFlashBlinkSeconds))
        .SetLink(flash->AliveToken());
}

}  // namespace hh
