/*
 * Polls the input each frame and passes it on as button holds, a pause or a retry. The driving
 * controls go through the UIButton objects, so the car is not called from here; pause goes to the
 * LevelUIController, and retry to it or to the result screen's button.
 */
#include "ui/level/LevelControls.h"

#include "core/RunResults.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/ResultScreen.h"

namespace hh {

void LevelControls::Update() {
    Input& input = Input::Instance();
    const bool windowInFront = FocusNavigator::Instance().HasFrontWindow();
    // The control's value indexes armed_, so the controls passed here must have values 0 to 3. A
    // key down since the scene began leaves its flag false and its button unheld; the first frame
    // it is seen up sets the flag for good. The state is sent even when false, which is what lets
    // the button go.
    auto hold = [&](UIButton* button, Control control) {
        bool& armed = armed_[static_cast<int>(control)];
        armed = armed || !input.IsDown(control);
        if (button && button->Object().ActiveInHierarchy())
            button->SetHeldByKey(armed && !windowInFront && input.IsDown(control));
    };
    if (levelUIController) {
        if (!windowInFront && input.WasPressed(Control::Pause)) levelUIController->PauseButtonPressed();
        // Unlike pause, retry is not blocked by a front window.
        if (input.WasPressed(Control::Retry)) Retry();
    }
    hold(gasButton, Control::Gas);
    hold(turboButton, Control::Turbo);
    hold(leftButton, Control::Left);
    hold(rightButton, Control::Right);
}

// Dereferences levelUIController unchecked; Update calls it only when that is set.
void LevelControls::Retry() {
    LevelUIController& ui = *levelUIController;
    ResultScreen* results = ui.results;
    const bool resultShown = results && results->resultScreenWindow &&
                             results->resultScreenWindow->Object().ActiveInHierarchy();
    const bool introShown = ui.IntroShown();
    if (resultShown) {
        if (results->resScrn_retryButton) UIEventSystem::Press(*results->resScrn_retryButton);
    } else if (!introShown && !RunResults::gameLost) {
        // Once the run is over only the result screen restarts it: a finished section has moved on.
        ui.RestartGame();
    }
}

}  // namespace hh
