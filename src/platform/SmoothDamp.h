#pragma once
#include "platform/Vec2.h"

namespace hh {

// A critically damped smoothing step: moves current toward target as a spring that never overshoots,
// reaching it in roughly smoothTime seconds. velocity is the rate of change carried from step to step
// (keep one per smoothed quantity, start it at zero). No speed limit.
class SmoothDamp {
public:
    static float Step(float current, float target, float& velocity, float smoothTime, float deltaTime);
    static Vec2 Step(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);
    static Vec3 Step(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
};

}  // namespace hh
