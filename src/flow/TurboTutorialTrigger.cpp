#include "flow/TurboTutorialTrigger.h"

#include "flow/LevelController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/TutorialOverlay.h"
#include "vehicle/CarController.h"

namespace hh {

void TurboTutorialTrigger::OnTriggerEnter2D(Collider2D&) {
    if (triggered) return;
    triggered = true;
    LevelController* level = LevelController::Instance();
    LevelUIController* ui = level ? level->levelUIController : nullptr;
    if (!ui) return;
    // A turbo already held counts as the press the lesson waits for; otherwise the game would stay slowed
    // and dimmed until the player let go and pressed again.
    const UIButton* turbo = ui->turboButton ? ui->turboButton->Object().GetComponent<UIButton>() : nullptr;
    const CarController* car = level->carController;
    if ((turbo && turbo->IsHeld()) || (car && car->isTurboEnabled)) return;
    if (TutorialOverlay* tutorial = ui->tutorial) {
        tutorial->SlowMotionEffect();
        tutorial->AnimateTextWithFade(0.0f, ui->turboButton, tutorial->turboHoldText);
    }
}

}  // namespace hh
