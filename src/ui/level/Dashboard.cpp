/*
 * Turns the car's fuel, speed and turbo into hand rotations. SetDashboard must run first for a
 * car, since it works out the degrees per unit that ShowCar multiplies by; until then the units
 * are 0 and the hands stay at their left angle.
 */
#include "ui/level/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIText.h"
#include "vehicle/CarController.h"

namespace hh {

// Angles fall as values grow. With 65 to -65 degrees and a maximum of 100 the unit is 1.3, so a
// value of 50 gives 65 - 65 = 0. The clamp needs the left angle to be the larger one.
float Dashboard::HandAngle(const std::array<float, 2>& leftRight, float unit, float value) {
    return std::clamp(leftRight[0] - unit * value, leftRight[1], leftRight[0]);
}

void Dashboard::SetHandAngle(Transform* hand, float degrees) {
    if (hand) hand->SetRotation(degrees);
}

bool Dashboard::TurboFitted(const CarController* car) { return car && car->turbo && car->turbo->ActiveInHierarchy(); }

void Dashboard::SetDashboard(const CarController& car) {
    // Adding absolute values gives the full sweep only because the two angles lie on opposite
    // sides of zero.
    auto sweep = [](const std::array<float, 2>& a) { return std::fabs(a[0]) + std::fabs(a[1]); };
    fuelAngleUnit = car.maxFuelAmount > 0.0f ? sweep(fuelHandLeftRightAngle) / car.maxFuelAmount : 0.0f;
    turboAngleUnit = car.maxTurboAmount > 0.0f ? sweep(turboHandLeftRightAngle) / car.maxTurboAmount : 0.0f;
    speedAngleUnit = sweep(speedHandLeftRightAngle) / 120.0f;
    SetHandAngle(turboHand, TurboFitted(&car) ? turboHandLeftRightAngle[1] : turboHandLeftRightAngle[0]);
    SetHandAngle(speedHand, speedHandLeftRightAngle[0]);
    SetHandAngle(fuelHand, fuelHandLeftRightAngle[1]);
}

void Dashboard::ShowCar(const CarController& car) {
    SetHandAngle(fuelHand, HandAngle(fuelHandLeftRightAngle, fuelAngleUnit, car.fuelAmount));
    const float speed = car._rigidbody2D ? car._rigidbody2D->Velocity().Length() : 0.0f;
    // The default sweep of 240 degrees over 120 gives 2 degrees per unit: a velocity of 10 becomes
    // 22 and puts the hand at 120 - 44 = 76.
    SetHandAngle(speedHand, HandAngle(speedHandLeftRightAngle, speedAngleUnit, speed * 2.2f));
    if (TurboFitted(&car)) SetHandAngle(turboHand, HandAngle(turboHandLeftRightAngle, turboAngleUnit, car.turboAmount));
}

void Dashboard::UpdateBulletCounterText(int bullets) {
    if (bulletCounterText) bulletCounterText->SetText(std::to_string(bullets));
}

}  // namespace hh
