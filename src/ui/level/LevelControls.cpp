#include "ui/level/LevelControls.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "ui/level/LevelUIController.h"

namespace hh {

void LevelControls::Update() {
    Input& input = Input::Instance();
    auto hold = [&](UIButton* button, Control control) {
        if (!button || !button->Object().ActiveInHierarchy()) return;
        if (input.WasPressed(control)) button->SetHeldByKey(true);
        if (input.WasReleased(control)) button->SetHeldByKey(false);
    };
    if (levelUIController && input.WasPressed(Control::Pause)) levelUIController->PauseButtonPressed();
    hold(gasButton, Control::Gas);
    hold(turboButton, Control::Turbo);
    hold(leftButton, Control::Left);
    hold(rightButton, Control::Right);
}

}  // namespace hh
