#pragma once
#include "platform/math/Vec2.h"

namespace hh {

// A critically damped smoothing step: moves current toward target as a spring that never overshoots,
// reaching it in roughly smoothTime seconds. velocity is the rate of change carried from step to step (keep
// one per smoothed quantity, start it at zero). A step of 0 s changes nothing, so a paused game keeps its
// state. Vectors are smoothed as a whole: the step stops at the target once it would pass it.
//
//     position = SmoothDamp::Step(position, target, velocity, 0.3f, dtSeconds);
class SmoothDamp {
public:
    // No speed limit.
    static float Step(float current, float target, float& velocity, float smoothTime, float deltaTime);
    static Vec2 Step(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);
    static Vec3 Step(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

    // As Step, but the distance still to go counts as at most maxSpeed * smoothTime, which caps the speed
    // near maxSpeed (units per second). A separate name keeps a limit from sliding into the time argument.
    static float StepLimited(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime);
    static Vec2 StepLimited(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static Vec3 StepLimited(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
};

}  // namespace hh
