#pragma once

namespace hh {

// The driving model's fixed numbers, the same for every car (what differs between cars and upgrade
// levels is in the car templates and the upgrade tables).
struct CarTuning {
    // Ground monitor.
    float groundRayReach = 1.3f;        // length of a wheel's ground ray, in wheel radii
    float dustSpinThreshold = 80.0f;    // degrees/s of wheel spin from which a wheel raises dust
    float dustSpinPerParticle = 50.0f;  // degrees/s of spin per dust particle a second

    // Engine and turbo.
    float turboPushSpan = 2.5f;      // units: the rear-to-front wheel vector is divided by it for the turbo's push
    float hillFromAngle = 20.0f;     // degrees of body angle above which, and below hillToAngle, the car climbs
    float hillToAngle = 80.0f;       //   and gains the hill acceleration instead of the plain one
    float coastPowerLoss = 0.5f;     // share of the acceleration the power loses a second off the gas or in the air
    float turboSpeedMargin = 10.0f;  // units/s the turbo's top speed is kept above the engine's
    int upgradesForFreeIdling = 40;  // upgrade levels bought, all told, from which idling burns no fuel

    // Slow monitor.
    float slowSpeedShare = 0.2f;     // share of the top speed below which the car is too slow
    float slowSecondsToLose = 2.5f;  // seconds too slow, with no control held, before the run is lost
    float runOverSlowdown = 0.965f;  // velocity factor each step once the run is over

    // The tutorial's tilt hints, by body angle in degrees (0 up to 360, counter-clockwise) in the air.
    float tiltLeftHintFrom = 200.0f;
    float tiltLeftHintTo = 255.0f;
    float tiltRightHintFrom = 70.0f;
    float tiltRightHintTo = 200.0f;

    // The tutorial's broken wheel.
    float brokenWheelSpeedShare = 0.7f;  // share of its velocity the dropped wheel keeps

    // Pictures and sounds.
    float bigWheelScale = 1.08f;     // the last car's upgraded wheels are drawn this much larger
    float enginePitchAtRest = 0.8f;  // engine pitch standing still
    float enginePitchRange = 0.3f;   // pitch added at top speed
    float engineFadeSeconds = 0.6f;
    float turboFadeSeconds = 0.5f;
    float turboFadeTarget = 1.5f;  // above full volume, so that the sound is at full level before the fade ends
};

}  // namespace hh
