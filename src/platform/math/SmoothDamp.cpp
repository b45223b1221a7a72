/*
 * Moves a value toward a target like a critically damped spring, one time step per call. The
 * public overloads pass through StepFloat, StepVec2 or StepVec3 into StepComponents, which does
 * the arithmetic for one to three components. The only state between calls is the velocity, which
 * the caller keeps and passes back unchanged for the next step.
 */
#include "platform/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh {
namespace {

// As maxSpeed this makes maxChange infinite, which switches the limiting off.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// The decay factor e of one step: a cheap, accurate stand-in for exp(-omega * dt).
float Decay(float omega, float deltaTime) {
    float x = omega * deltaTime;
    // A zero time step gives exactly 1, so position and velocity then stay as they are.
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// Works on up to three components so that the float, 2D and 3D steps are one computation.
template <int N>
void StepComponents(const float* current, const float* target, float* velocity, float smoothTime, float maxSpeed,
                    float deltaTime, float* out) {
    // The lower bound keeps the division below away from zero when smoothTime is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = Decay(omega, deltaTime);

    float d[N];
    float length2 = 0.0f;
    for (int k = 0; k < N; ++k) {
        d[k] = current[k] - target[k];
        length2 += d[k] * d[k];
    }
    // The limit shortens the distance still to go, keeping its direction.
    float maxChange = maxSpeed * smoothTime;
    // Compares squares, so the root is needed only when limiting. The limit acts on the whole
    // vector's length, not per axis: maxSpeed 10 and smoothTime 0.5 allow 5, so a distance of 20
    // is scaled by 0.25.
    bool limited = maxChange < kNoLimit && length2 > maxChange * maxChange;
    if (limited) {
        float scale = maxChange / std::sqrt(length2);
        for (int k = 0; k < N; ++k) d[k] *= scale;
    }

    float passed = 0.0f;  // dot(target - current, result - target): positive once the result has gone past
    for (int k = 0; k < N; ++k) {
        // When limited, the step heads for a nearer point on the way to the target.
        float goal = limited ? current[k] - d[k] : target[k];
        // t needs the old velocity, so it comes before the update. From 0 to 10 at rest, with
        // smoothTime 1 and deltaTime 0.1: omega = 2, e is about 0.819, t = -2, the velocity
        // becomes about 3.28 and the result about 0.17.
        float t = (velocity[k] + omega * d[k]) * deltaTime;
        velocity[k] = (velocity[k] - omega * t) * e;
        out[k] = goal + (d[k] + t) * e;
        passed += (target[k] - current[k]) * (out[k] - target[k]);
    }
    // Measured against the real target, not the nearer goal. All components stop together, and
    // clearing the velocity keeps the next step from carrying on past the target.
    if (passed > 0.0f) {
        for (int k = 0; k < N; ++k) {
            out[k] = target[k];
            velocity[k] = 0.0f;
        }
    }
}

float StepFloat(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    float out;
    StepComponents<1>(&current, &target, &velocity, smoothTime, maxSpeed, deltaTime, &out);
    return out;
}

Vec2 StepVec2(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    float c[2] = {current.x, current.y}, t[2] = {target.x, target.y}, v[2] = {velocity.x, velocity.y}, out[2];
    StepComponents<2>(c, t, v, smoothTime, maxSpeed, deltaTime, out);
    // The arrays are copies, so the new velocity must be written back for the caller's next step.
    velocity = {v[0], v[1]};
    return {out[0], out[1]};
}

Vec3 StepVec3(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    float c[3] = {current.x, current.y, current.z}, t[3] = {target.x, target.y, target.z};
    float v[3] = {velocity.x, velocity.y, velocity.z}, out[3];
    StepComponents<3>(c, t, v, smoothTime, maxSpeed, deltaTime, out);
    velocity = {v[0], v[1], v[2]};
    return {out[0], out[1], out[2]};
}

}  // namespace

float SmoothDamp::Step(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return StepFloat(current, target, velocity, smoothTime, kNoLimit, deltaTime);
}
Vec2 SmoothDamp::Step(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    return StepVec2(current, target, velocity, smoothTime, kNoLimit, deltaTime);
}
Vec3 SmoothDamp::Step(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return StepVec3(current, target, velocity, smoothTime, kNoLimit, deltaTime);
}

float SmoothDamp::StepLimited(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
    return StepFloat(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vec2 SmoothDamp::StepLimited(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return StepVec2(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vec3 SmoothDamp::StepLimited(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return StepVec3(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace hh
