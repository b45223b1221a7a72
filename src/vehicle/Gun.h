#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

class CarRun;
class Collider2D;
class SpriteRenderer;

// The roof gun: fitted by the gun upgrade, it fires by itself at zombies entering the area in front of
// the car, one bullet each, until the magazine is empty.
class Gun : public Behaviour {
public:
    static constexpr float kShotPushPerKg = 3000.0f;    // force units per kilogram of the zombie hit, along the barrel
    static constexpr float kFlashBlinkSeconds = 0.05f;  // the muzzle flash's rise, and again its fall

    int bullets = 0;                   // left in the magazine; set by the car set-up
    Collider2D* gunTrigger = nullptr;  // the detection area in front of the car
    SpriteRenderer* muzzleFlashAdditive = nullptr;
    SpriteRenderer* muzzleFlash = nullptr;  // blinks at each shot
    CarRun* run = nullptr;                  // shown the bullets left; handed over with the car

    // Hands the trigger's entries to Shoot (the trigger sits on its own object).
    void Start() override;
    // A collider entered the trigger: one bullet, a shot and a strong push on the zombie it belongs to.
    void Shoot(Collider2D& other);
    void AnimateMuzzleFlash();
};

}  // namespace hh
