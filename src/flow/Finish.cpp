/*
 * Ends the run as a finished section the first time a collider of the car layer enters; without a
 * run controller isFinished stays false, so a later entry can still count.
 */
#include "flow/Finish.h"

#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "vehicle/CarController.h"

namespace hh {

void Finish::OnTriggerEnter2D(Collider2D& other) {
    if (isFinished || other.PartyObject().Layer() != PhysicsLayers::kCar) return;
    LevelController* level = LevelController::Instance();
    if (!level) return;
    isFinished = true;
    level->SectionFinished();
    if (GameData::ShowTutorial() && level->carController) level->carController->BreakWheel();
}

}  // namespace hh
