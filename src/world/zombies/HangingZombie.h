#pragma once
#include "core/CoinManager.h"
#include "world/zombies/StillZombie.h"

namespace hh {

// A zombie hanging by its hands above the road. The car passing under its trigger drops it, unpaid; to
// earn its coins the player has to hit it before that.
class HangingZombie : public StillZombie {
public:
    void HitZombie() override { Hit(CarPush(), CoinManager::hangingZombieCoins); }
    void HitZombie(Vec2 force) override { Hit(force, CoinManager::hangingZombieCoins); }
    // Falls as a limp figure from where it hangs: no push, no count, no coins.
    void ApplyRagdoll();

protected:
    float WeightCoef() const override { return kTuning.hangingZombieWeightCoef; }
    void OnWake() override;
};

// The area that drops its hanging zombie when the car's body enters it.
class HangingZombieTrigger : public Behaviour {
public:
    HangingZombie* hangingZombie = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hh
