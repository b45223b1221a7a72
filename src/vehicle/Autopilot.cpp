#include "vehicle/Autopilot.h"

#include <cmath>

#include "flow/LevelController.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "ui/level/LevelUIController.h"
#include "vehicle/CarController.h"

namespace hh {

void Autopilot::SetTilt(Tilt tilt) {
    if (tilt == tilt_) return;
    if (tilt_ != Tilt::None) levelUIController->TurnUp();
    if (tilt == Tilt::Left) levelUIController->TurnLeft();
    if (tilt == Tilt::Right) levelUIController->TurnRight();
    tilt_ = tilt;
}

void Autopilot::FixedUpdate() {
    LevelController* level = LevelController::Instance();
    if (!levelUIController || !level || !level->carController || LevelController::gameLost) return;
    CarController& car = *level->carController;
    if (!started_) {
        waited_ += Time::DeltaTime();
        if (waited_ < startDelay) return;
        started_ = true;
    }

    // The body's tilt as -180..180 degrees, positive nose up.
    float angle = car.Angle();
    if (angle > 180.0f) angle -= 360.0f;
    if (!car.isGrounded) {
        SetTilt(angle > airLevelTolerance ? Tilt::Right : angle < -airLevelTolerance ? Tilt::Left : Tilt::None);
    } else {
        SetTilt(angle > groundTiltLimit + 40.0f ? Tilt::Right : angle < -groundTiltLimit ? Tilt::Left : Tilt::None);
    }

    const bool turboWanted = !car.firstStart && car.turbo && car.turbo->ActiveInHierarchy() && car.isEnoughTurbo && car.turboAmount > 0.0f &&
                             car.isGrounded && std::abs(angle) < turboSlopeLimit && car.Speed() < car.maxTurboSpeed;
    if (turboWanted && !turboHeld_) {
        levelUIController->TurboDown();
        turboHeld_ = true;
        gasHeld_ = false;  // the turbo lets go of the gas
    } else if (!turboWanted && turboHeld_) {
        levelUIController->TurboUp();
        turboHeld_ = false;
    }
    if (!turboHeld_ && (!gasHeld_ || car.direction == 0) && car.isEnoughFuel) {
        levelUIController->GasDown();
        gasHeld_ = true;
    }
}

}  // namespace hh
