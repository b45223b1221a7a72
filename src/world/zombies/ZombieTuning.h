#pragma once
#include "platform/math/Vec2.h"

namespace hh {

// The fixed numbers of the zombies' bodies and hits, shared by every kind (what a map sets per zombie,
// such as its speeds and the bonus-level forces, is on the zombie itself).
struct ZombieTuning {
    // Masses: kilograms per unit of the run's weight factor (set by the Weight upgrade).
    float smallZombieWeightCoef = 2.0f;
    float runningZombieWeightCoef = 20.0f;
    float bigZombieWeightCoef = 5.0f;
    float hangingZombieWeightCoef = 4.0f;
    float bossZombieWeightCoef = 30.0f;

    // Hits, as pushes on the fallen body (force units).
    float carPushPerKg = 250.0f;     // times the car's velocity (units/s) and the zombie's mass
    float smashPushPerKg = 2500.0f;  // times the zombie's mass, along the smashing part's up direction
    Vec2 limpPush{0.0f, -1500.0f};   // a limp death's push when it is given none

    // Standing and walking.
    float standingGrip = 3.0f;        // friction of a standing zombie's shapes on the road
    float walkSmoothSeconds = 0.05f;  // how fast a walker's velocity settles on its target
    float tippedFromAngle = 60.0f;    // degrees of lean above which, and below tippedToAngle, a walker falls over
    float tippedToAngle = 100.0f;
};

}  // namespace hh
