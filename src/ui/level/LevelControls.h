#pragma once
#include "platform/Behaviour.h"

namespace hh {

class LevelUIController;
class UIButton;

// Presses the stage's touch buttons from the keyboard and the gamepad: gas, turbo and the two tilts, so
// that every device goes through the same buttons.
class LevelControls : public Behaviour {
public:
    LevelUIController* levelUIController = nullptr;
    UIButton* gasButton = nullptr;
    UIButton* turboButton = nullptr;
    UIButton* leftButton = nullptr;
    UIButton* rightButton = nullptr;

    void Update() override;
};

}  // namespace hh
