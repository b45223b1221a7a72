#pragma once
#include <string>

#include "world/zombies/Zombie.h"

namespace hh {

// The zombies that do not walk (hanging and boss): asleep until first seen, then woken once; put away
// when they leave the view dead.
class StillZombie : public Zombie {
public:
    std::string initialAnimation;  // the animation it plays once woken
    bool roarSoundPlayed = false;

    void Start() override;
    bool WatchesVisibility() const override { return true; }
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    virtual float WeightCoef() const = 0;
    virtual void OnWake() = 0;
    void WakeBody();
    void Roar();
};

}  // namespace hh
