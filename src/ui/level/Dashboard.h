#pragma once
#include <array>

#include "platform/scene/Behaviour.h"

namespace hh {

class CarController;
class Transform;
class UIText;

// The gauges top left (fuel, speed, turbo), whose hands follow the car, and the gun's bullet counter.
class Dashboard : public Behaviour {
public:
    // Widgets, set by the interface builder.
    Transform* fuelHand = nullptr;
    Transform* speedHand = nullptr;
    Transform* turboHand = nullptr;
    std::array<float, 2> fuelHandLeftRightAngle{65.0f, -65.0f};  // degrees: empty, full
    std::array<float, 2> speedHandLeftRightAngle{120.0f, -120.0f};
    std::array<float, 2> turboHandLeftRightAngle{65.0f, -65.0f};
    GameObject* bulletBar = nullptr;
    UIText* bulletCounterText = nullptr;

    // Degrees of a hand per unit of its value, worked out by SetDashboard.
    float fuelAngleUnit = 0.0f;
    float turboAngleUnit = 0.0f;
    float speedAngleUnit = 0.0f;

    // Fits the gauges to the car: a full tank and turbo, no speed.
    void SetDashboard(const CarController& car);
    // The hands at the car's fuel, speed and turbo, each frame.
    void ShowCar(const CarController& car);
    void UpdateBulletCounterText(int bullets);

    // A hand's angle for a value, between the left (empty) and right (full) angles.
    static float HandAngle(const std::array<float, 2>& leftRight, float unit, float value);
    static void SetHandAngle(Transform* hand, float degrees);
    static bool TurboFitted(const CarController* car);
};

}  // namespace hh
