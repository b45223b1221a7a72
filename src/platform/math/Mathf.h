#pragma once
#include "platform/math/Vec2.h"

namespace hh {

// Scalar helpers in the engine's conventions: angles in degrees, counter-clockwise positive.
class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // t is clamped to 0..1.
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Where value lies between a and b, 0..1; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // The shortest turn from current to target, -180..180 degrees.
    static float DeltaAngle(float current, float target);
    // The same angle in [0, 360).
    static float NormalizeAngle360(float degrees);
    // v turned counter-clockwise by the angle.
    static Vec2 RotateVector(Vec2 v, float degrees);
    // current moved toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // Equal up to float rounding, relative to the larger magnitude.
    static bool Approximately(float a, float b);
};

}  // namespace hh
