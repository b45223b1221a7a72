/*
 * Stateless float and angle helpers, where the angle functions rest on Repeat for wrapping.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace hh {

float Mathf::Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Mathf::Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Also works when a is above b: (10, 0, 2.5) gives -7.5 / -10 = 0.75.
float Mathf::InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float Mathf::Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor rounds down for negatives as well: -30 with length 360 gives -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t.
    return r >= length || r < 0.0f ? 0.0f : r;
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, returned as -20. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::NormalizeAngle360(float degrees) { return Repeat(degrees, 360.0f); }

Vec2 Mathf::RotateVector(Vec2 v, float degrees) {
    float s = std::sin(degrees * Deg2Rad);
    float c = std::cos(degrees * Deg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the value arrive exactly, without swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    // The fixed minimum matters near zero, where the relative tolerance shrinks to almost nothing.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

}  // namespace hh
