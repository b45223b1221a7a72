#pragma once
#include "platform/scene/Behaviour.h"

namespace hh {

class LevelUIController;
class UIButton;

// Presses the stage's touch buttons from the keyboard and the gamepad: gas, turbo and the two tilts, so
// that every device goes through the same buttons. A key holds its button for as long as it is down, except
// while a window takes the keys (a key held as a window closes drives on); a key still held from the last
// run (a restart) counts only once it has been let go. The pause key opens the pause window; the retry key
// starts the section again, or presses the result screen's retry button.
class LevelControls : public Behaviour {
public:
    LevelUIController* levelUIController = nullptr;
    UIButton* gasButton = nullptr;
    UIButton* turboButton = nullptr;
    UIButton* leftButton = nullptr;
    UIButton* rightButton = nullptr;

    void Update() override;

private:
    void Retry();
    bool armed_[4] = {false, false, false, false};  // gas, turbo, left, right: seen up in this scene
};

}  // namespace hh
