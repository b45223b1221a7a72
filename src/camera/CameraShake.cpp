/*
 * Rolls the camera by noise for a set time. Start records the resting roll, ShakeCamera restarts
 * the routine, and the routine writes that resting roll plus a damped noise offset once per frame
 * until the time is up.
 */
#include "camera/CameraShake.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/math/PerlinNoise.h"
#include "platform/scene/Time.h"

namespace hh {

AnimationCurve CameraShake::DefaultDamper() {
    AnimationCurve curve;
    curve.AddKey({0.0f, 1.0f, 0.0f, 0.0f});
    curve.AddKey({0.9f, 0.33f, -2.0f, -2.0f});
    curve.AddKey({1.0f, 0.0f, -5.65f, -5.65f});
    return curve;
}

void CameraShake::Start() {
    if (mainCamera) originalRot = mainCamera->GetTransform().LocalRotation();
}

float CameraShake::AmplitudeAt(float progress) const {
    return hasDamper ? damper.Evaluate(progress) * magnitude : magnitude;
}

void CameraShake::ShakeCamera() {
    // Ending a running shake first keeps two routines from writing the camera's roll in the same
    // frame.
    StopAllRoutines();
    StartRoutine(Shake());
}

Routine CameraShake::Shake() {
    const float e = originalRot;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += Time::DeltaTime();
        const float m = AmplitudeAt(elapsed / duration);
        const float n = PerlinNoise::Noise(0.5f, Time::TimeSinceStart() * speed * 0.5f);
        // n = 0.5 leaves the roll at e; with m = 2, n = 0 gives e - 1 and n = 1 gives e + 1.
        if (mainCamera) mainCamera->GetTransform().SetLocalRotation(e + m * n - m * 0.5f);
        co_await WaitForFrame{};
    }
    if (mainCamera) mainCamera->GetTransform().SetLocalRotation(originalRot);
}

}  // namespace hh
