#pragma once
#include "core/CoinManager.h"
#include "world/zombies/GroundZombie.h"

namespace hh {

// The common zombie: walks a step at a time toward the car (only while a foot is down), runs, or stands.
class SmallZombie : public GroundZombie {
protected:
    Kind GetKind() const override {
        return {CoinManager::smallZombieCoins, kTuning.smallZombieWeightCoef, 1.0f, true, true};
    }
    Move MoveFor(const std::string& a) const override {
        return a == "Run" ? Move::Run : a == "walk" ? Move::SteppedWalk : a == "idle" ? Move::Idle : Move::None;
    }
};

}  // namespace hh
