#include "platform/SmoothDamp.h"

#include <algorithm>

namespace hh {
namespace {

// The decay factor e of one step: a cheap, accurate stand-in for exp(-omega * dt).
float Decay(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// Works on up to three components so that the float, 2D and 3D steps are one computation.
template <int N>
void StepComponents(const float* current, const float* target, float* velocity, float smoothTime, float deltaTime,
                    float* out) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float e = Decay(omega, deltaTime);
    float passed = 0.0f;  // dot(target - current, result - target): positive once the result has gone past
    for (int k = 0; k < N; ++k) {
        float d = current[k] - target[k];
        float t = (velocity[k] + omega * d) * deltaTime;
        velocity[k] = (velocity[k] - omega * t) * e;
        out[k] = target[k] + (d + t) * e;
        passed += (target[k] - current[k]) * (out[k] - target[k]);
    }
    if (passed > 0.0f) {
        for (int k = 0; k < N; ++k) {
            out[k] = target[k];
            velocity[k] = 0.0f;
        }
    }
}

}  // namespace

float SmoothDamp::Step(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    float out;
    StepComponents<1>(&current, &target, &velocity, smoothTime, deltaTime, &out);
    return out;
}

Vec2 SmoothDamp::Step(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    float c[2] = {current.x, current.y}, t[2] = {target.x, target.y}, v[2] = {velocity.x, velocity.y}, out[2];
    StepComponents<2>(c, t, v, smoothTime, deltaTime, out);
    velocity = {v[0], v[1]};
    return {out[0], out[1]};
}

Vec3 SmoothDamp::Step(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    float c[3] = {current.x, current.y, current.z}, t[3] = {target.x, target.y, target.z};
    float v[3] = {velocity.x, velocity.y, velocity.z}, out[3];
    StepComponents<3>(c, t, v, smoothTime, deltaTime, out);
    velocity = {v[0], v[1], v[2]};
    return {out[0], out[1], out[2]};
}

}  // namespace hh
