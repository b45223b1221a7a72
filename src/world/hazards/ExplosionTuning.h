#pragma once

namespace hh {

// The fixed numbers of an explosive barrel. Each barrel draws its own knock speed when placed, and its
// force, reach and lift at each explosion, between these bounds.
struct ExplosionTuning {
    float minKnockSpeed = 4.0f;  // units/s of relative contact speed the barrel must feel to go off
    float maxKnockSpeed = 7.0f;
    int minForce = 1000;  // force units, whole numbers from minForce to maxForce
    int maxForce = 1199;
    float minRadius = 8.0f;  // world units of reach
    float maxRadius = 15.0f;
    float minUplift = 0.5f;  // weakens the upward part of the push
    float maxUplift = 0.75f;

    int slowMotionPercent = 30;    // chance of slow motion instead of a camera shake
    float slowPitch = 0.15f;       // pitch and time scale at the bottom of the slow motion
    float slowRampSeconds = 0.4f;  // real time into and out of the slow motion
    float slowHoldSeconds = 0.5f;  // real time at the bottom
};

}  // namespace hh
