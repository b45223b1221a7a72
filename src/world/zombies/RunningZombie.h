#pragma once
#include "core/CoinManager.h"
#include "world/zombies/GroundZombie.h"

namespace hh {

// A very heavy zombie that charges at the car or stands.
class RunningZombie : public GroundZombie {
protected:
    Kind GetKind() const override {
        return {CoinManager::runningZombieCoins, kTuning.runningZombieWeightCoef, 0.6f, false, false};
    }
    Move MoveFor(const std::string& a) const override {
        return a == "run" ? Move::Run : a == "Stand" ? Move::Idle : Move::None;
    }
};

}  // namespace hh
