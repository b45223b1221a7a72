#pragma once
#include "core/CoinManager.h"
#include "world/zombies/StillZombie.h"

namespace hh {

// A very heavy zombie standing in place. A car hit changes its looks as it falls.
class BossZombie : public StillZombie {
public:
    void HitZombie() override;
    void HitZombie(Vec2 force) override { Hit(force, CoinManager::bossZombieCoins); }

protected:
    float WeightCoef() const override { return kTuning.bossZombieWeightCoef; }
    void OnWake() override;
};

}  // namespace hh
