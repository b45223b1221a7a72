/*
 * Builds the fixed tuning of the six numbered cars and the tutorial car and hands it out by const
 * reference. MakeCars and MakeTutorial start from the defaults in CarTemplate and write just the
 * fields that differ, so changing a default there changes each car that doesn't override it. Both
 * tables are built once, on the first request, and are read-only from then on.
 */
#include "content/CarTemplate.h"

#include <array>

namespace hh {
namespace {

// Heavier cars have the stronger engines of the tables; masses keep the stock pickup at about 6 m/s²
// off the line and every later car livelier than the one before.
std::array<CarTemplate, 6> MakeCars() {
    // Fields not written below keep their defaults: the pickup sets no torqueForce and so has
    // 40000, and the off-roader keeps the centre of mass at {0, -0.35}.
    std::array<CarTemplate, 6> cars;
    // A reference, so the lines below write into the array; a plain auto would tune a copy that is
    // then lost.
    auto& pickup = cars[0];
    pickup.layoutId = "car_0";
    pickup.carID = 0;
    pickup.displayName = "Pickup";
    pickup.bodyMass = 220.0f;
    pickup.wheelMass = 18.0f;

    auto& muscle = cars[1];
    muscle.layoutId = "car_1";
    muscle.carID = 1;
    muscle.displayName = "Muscle car";
    muscle.bodyMass = 250.0f;
    muscle.wheelMass = 20.0f;
    muscle.centerOfMass = {0.1f, -0.35f};
    muscle.suspensionFrequency = 3.6f;
    muscle.torqueForce = 46000.0f;

    auto& offroader = cars[2];
    offroader.layoutId = "car_2";
    offroader.carID = 2;
    offroader.displayName = "Off-roader";
    offroader.bodyMass = 300.0f;
    offroader.wheelMass = 24.0f;
    offroader.suspensionFrequency = 2.8f;
    offroader.torqueForce = 56000.0f;

    auto& truck = cars[3];
    truck.layoutId = "car_3";
    truck.carID = 3;
    truck.displayName = "Box truck";
    truck.bodyMass = 340.0f;
    truck.wheelMass = 26.0f;
    truck.centerOfMass = {0.2f, -0.5f};
    truck.suspensionFrequency = 3.0f;
    truck.torqueForce = 80000.0f;

    auto& raider = cars[4];
    raider.layoutId = "car_4";
    raider.carID = 4;
    raider.displayName = "Desert raider";
    raider.bodyMass = 300.0f;
    raider.wheelMass = 28.0f;
    raider.suspensionFrequency = 2.6f;
    raider.suspensionDamping = 0.55f;
    raider.torqueForce = 66000.0f;

    auto& monster = cars[5];
    monster.layoutId = "car_5";
    monster.carID = 5;
    monster.displayName = "Monster truck";
    monster.bodyMass = 320.0f;
    monster.wheelMass = 34.0f;
    monster.centerOfMass = {0.0f, -0.6f};
    monster.suspensionFrequency = 2.4f;
    monster.suspensionDamping = 0.5f;
    monster.torqueForce = 90000.0f;
    return cars;
}

CarTemplate MakeTutorial() {
    CarTemplate buggy;
    buggy.layoutId = "car_tutorial";
    // The same number as the pickup's; layoutId is what gives the buggy its own pictures and
    // shapes.
    buggy.carID = 0;
    buggy.displayName = "Buggy";
    buggy.bodyMass = 180.0f;
    buggy.wheelMass = 16.0f;
    buggy.torqueForce = 30000.0f;
    // A forgiving car: enough fuel and turbo for the whole tutorial stage.
    buggy.maxSpeed = 18.0f;
    buggy.acceleration = 380.0f;
    buggy.hillAccelerationCoef = -80.0f;
    buggy.fuel = 60.0f;
    buggy.fuelBurnRate = 0.3f;
    buggy.defaultFuelBurnRate = 0.1f;
    buggy.turboPower = 1800.0f;
    buggy.maxTurboSpeed = 30.0f;
    buggy.turbo = 6.0f;
    buggy.turboFitted = true;
    return buggy;
}

}  // namespace

const CarTemplate& CarTemplates::Car(int index) {
    static const std::array<CarTemplate, 6> cars = MakeCars();
    // An index outside 0 to 4 lands on the last car: 5 gives 5, and so do 6 and -1, so the array
    // is never read out of range.
    return cars[index >= 0 && index < 5 ? index : 5];
}

const CarTemplate& CarTemplates::Tutorial() {
    static const CarTemplate tutorial = MakeTutorial();
    return tutorial;
}

}  // namespace hh
