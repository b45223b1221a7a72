#pragma once
#include "platform/tween/AnimationCurve.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SingleInstance.h"

namespace hh {

class Camera;

// Rolls the stage camera back and forth about its view axis for a moment, dying away along a curve
// (explosions that do not slow time down).
class CameraShake : public Behaviour {
public:
    float duration = 2.0f;   // seconds
    float speed = 20.0f;     // how fast the noise is sampled
    float magnitude = 2.0f;  // degrees, peak to peak at the start
    AnimationCurve damper = DefaultDamper();
    bool hasDamper = true;
    Camera* mainCamera = nullptr;
    float originalRot = 0.0f;  // the camera's local roll before any shake, degrees

    static CameraShake* Instance() { return SingleInstance<CameraShake>::Get(); }
    static AnimationCurve DefaultDamper();

    void Awake() override { SingleInstance<CameraShake>::Claim(this); }
    void OnDestroy() override { SingleInstance<CameraShake>::Release(this); }
    void Start() override;
    void ShakeCamera();
    // The roll amplitude (degrees) at a fraction of the shake.
    float AmplitudeAt(float progress) const;

private:
    Routine Shake();
};

}  // namespace hh
