#pragma once
#include <string>

#include "platform/math/Vec2.h"

namespace hh {

// The tuning of one car template: what the physics and the driving model start with. Its pictures and
// shapes come from the car's geometry file (CarLayout); the upgrade set-up overwrites the driving values
// of cars 0 to 5 at each run start, so for them only the physical values below matter.
struct CarTemplate {
    std::string layoutId;  // geometry file assets/sprites/cars/<layoutId>.txt
    int carID = 0;         // the car whose upgrade levels the set-up reads
    std::string displayName;

    // Bodies.
    float bodyMass = 240.0f;          // kg
    float wheelMass = 20.0f;          // kg, each wheel
    Vec2 centerOfMass{0.0f, -0.35f};  // local to the body centre; low, so the car lands on its wheels
    float bodyFriction = 0.35f;
    float bodyBounciness = 0.05f;
    float wheelFriction = 1.1f;  // grip: the wheels roll instead of sliding
    float wheelBounciness = 0.1f;
    float angularDrag = 0.15f;  // 1/s; tames spins in long jumps
    // Suspension of every wheel joint.
    float suspensionFrequency = 3.2f;  // oscillations per second
    float suspensionDamping = 0.6f;    // 0 bounces forever, 1 critically damped
    float holdTorque = 100000.0f;      // N·m the wheel motors use to hold the car before the first gas press

    // Driving values no set-up overwrites.
    float torqueForce = 40000.0f;  // N·m per tilt step; with the spin cleared each step it gives about
                                   // 2 rad/s of tilt for the pickup's inertia at 60 steps a second
    float slowCoef = 0.97f;
    float turboBurnRate = 1.0f;
    float engineVolume = 0.55f;

    // The tutorial car keeps these; the set-up replaces them for cars 0 to 5.
    float maxSpeed = 20.0f;
    float acceleration = 350.0f;
    float hillAccelerationCoef = -100.0f;
    float fuel = 7.0f;
    float fuelBurnRate = 0.45f;
    float defaultFuelBurnRate = 0.2f;
    float turboPower = 0.0f;
    float maxTurboSpeed = 0.0f;
    float turbo = 0.0f;
    bool turboFitted = false;  // the tutorial car shows its turbo from the start
    float armor = 0.4f;
};

// The seven templates: cars 0 to 5 and the tutorial car.
class CarTemplates {
public:
    static const CarTemplate& Car(int index);  // 0 to 5; others give car 5
    static const CarTemplate& Tutorial();
};

}  // namespace hh
