#pragma once
#include "platform/Behaviour.h"

namespace hh {

class LevelUIController;

// Presses the stage's touch buttons from the keyboard and the gamepad: gas, turbo and the two tilts.
class LevelControls : public Behaviour {
public:
    LevelUIController* levelUIController = nullptr;
    void Update() override;

private:
    bool leftHeld_ = false;
    bool rightHeld_ = false;
};

}  // namespace hh
