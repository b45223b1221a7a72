#include "ui/level/LevelControls.h"

#include "platform/Input.h"
#include "ui/level/LevelUIController.h"

namespace hh {

void LevelControls::Update() {
    if (!levelUIController) return;
    Input& input = Input::Instance();
    LevelUIController& ui = *levelUIController;
    if (input.WasPressed(Control::Gas)) ui.GasDown();
    if (input.WasReleased(Control::Gas)) ui.GasUp();
    if (input.WasPressed(Control::Turbo)) ui.TurboDown();
    if (input.WasReleased(Control::Turbo)) ui.TurboUp();
    // Either tilt released lets go of the tilt; the other one, still held, takes over again.
    const bool left = input.IsDown(Control::Left), right = input.IsDown(Control::Right);
    if (left && !leftHeld_) ui.TurnLeft();
    if (right && !rightHeld_) ui.TurnRight();
    if ((!left && leftHeld_) || (!right && rightHeld_)) {
        ui.TurnUp();
        if (left) ui.TurnLeft();
        if (right) ui.TurnRight();
    }
    leftHeld_ = left;
    rightHeld_ = right;
}

}  // namespace hh
