#pragma once
#include "core/CoinManager.h"
#include "world/zombies/GroundZombie.h"

namespace hh {

// A heavier zombie that walks steadily, runs or stands.
class BigZombie : public GroundZombie {
protected:
    Kind GetKind() const override {
        return {CoinManager::bigZombieCoins, kTuning.bigZombieWeightCoef, 0.6f, false, false};
    }
    Move MoveFor(const std::string& a) const override {
        return a == "run2" ? Move::Run : a == "walk" ? Move::Walk : a == "idle" ? Move::Idle : Move::None;
    }
};

}  // namespace hh
