#include "ui/level/LevelUIController.h"

#include "flow/LevelController.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {
CarController* Car() {
    LevelController* level = LevelController::Instance();
    return level ? level->carController : nullptr;
}
}  // namespace

void LevelUIController::GasDown() {
    if (CarController* car = Car()) car->GasDown();
}
void LevelUIController::GasUp() {
    if (CarController* car = Car()) car->GasUp();
}
void LevelUIController::TurboDown() {
    if (CarController* car = Car()) car->TurboDown();
}
void LevelUIController::TurboUp() {
    if (CarController* car = Car()) car->TurboUp();
}
void LevelUIController::TurnLeft() {
    if (CarController* car = Car()) car->TurnLeft();
}
void LevelUIController::TurnRight() {
    if (CarController* car = Car()) car->TurnRight();
}
void LevelUIController::TurnUp() {
    if (CarController* car = Car()) car->TurnUp();
}

void LevelUIController::Init() {}
void LevelUIController::UpdateBulletCounterText(int) {}
void LevelUIController::ShowNoFuelText() {}
void LevelUIController::ShowNoTurboText() {}
void LevelUIController::ShowTooSlowText() {}
void LevelUIController::HideTooSlowTexT() {}
void LevelUIController::GameLostRC() {}
void LevelUIController::SectionFinishedRC(float) {}
void LevelUIController::AnimateText(UIText*) {}
void LevelUIController::StopTextAnimation(UIText*) {}

}  // namespace hh
