#include "flow/TurboTutorialTrigger.h"

#include "flow/LevelController.h"
#include "ui/level/LevelUIController.h"

namespace hh {

void TurboTutorialTrigger::OnTriggerEnter2D(Collider2D&) {
    if (triggered) return;
    triggered = true;
    LevelController* level = LevelController::Instance();
    LevelUIController* ui = level ? level->levelUIController : nullptr;
    if (!ui) return;
    ui->SlowMotionEffect();
    ui->AnimateTextWithFade(0.0f, ui->turboButton, ui->turboHoldText);
}

}  // namespace hh
