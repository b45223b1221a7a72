#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/RunRecording.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/math/Vec2.h"
#include "vehicle/CarTuning.h"

namespace hh {

class CarRun;
class CircleCollider2D;
class DrivingHints;
class Gun;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
class WheelJoint2D;

// The car's driving model: turns gas, turbo and the two tilt controls into forces and torques on the
// body, burns fuel and turbo, watches the ground under the wheels, loses the run when the car stays too
// slow, and plays the engine and turbo sounds. The wheels roll freely: the engine pushes the body along
// the ground under it rather than turning the wheels.
class CarController : public Behaviour {
public:
    static constexpr CarTuning kTuning{};
    int carID = 0;                // the car whose upgrade levels the set-up reads (0 to 5)
    float torqueForce = 4000.0f;  // N·m each step while a tilt control is held
    float maxTurboSpeed = 40.0f;  // units/s at which the turbo push falls to zero
    float turboPower = 2000.0f;
    float maxTurboAmount = 20.0f;
    float turboBurnRate = 1.0f;  // reserve per second of turbo
    float turboAmount = 0.0f;
    float maxSpeed = 20.0f;             // units/s up to which the engine pushes
    float acceleration = 50.0f;         // growth of power per second on level ground
    float slowCoef = 0.97f;             // velocity factor per step while coasting on the ground
    float hillAccelerationCoef = 1.0f;  // added to acceleration on a climb
    float fuelAmount = 0.0f;
    float maxFuelAmount = 0.0f;
    float fuelBurnRate = 1.0f;         // per second with the gas held
    float defaultFuelBurnRate = 0.2f;  // per second without gas and during turbo

    std::vector<CircleCollider2D*> wheelColliders;
    std::vector<WheelJoint2D*> wheelJoint2Ds;
    std::vector<Rigidbody2D*> wheelRigidbodies;  // rear to front
    Transform* centerOfMass = nullptr;
    ParticleSystem* thrusterParticleSystem = nullptr;
    Rigidbody2D* _rigidbody2D = nullptr;
    std::vector<SpriteRenderer*> wheelSRs;
    std::vector<SpritePtr> wheelSprites;  // one per wheel level above 0
    GameObject* turbo = nullptr;
    std::vector<GameObject*> armors;
    Gun* gun = nullptr;
    std::vector<ParticleSystem*> wheelParticleSystems;
    ParticleSystem* engineParticleSystem = nullptr;
    AudioSource engineSound;
    float engineVolume = 0.55f;
    AudioSource turboSound;
    float armor = 0.0f;  // factor on explosion pushes

    bool isEnoughTurbo = false;
    bool isEnoughFuel = false;
    int direction = 0;        // 1 while the gas is held and fuel is left
    int torqueDirection = 0;  // +1 tilt left (counter-clockwise), -1 tilt right
    bool isTurboEnabled = false;
    float wheelSize = 0.0f;         // length of the wheels' ground rays
    uint32_t raycastLayerMask = 0;  // what the wheels can stand on (PhysicsLayers::kWheelGround)
    bool checkDistance = false;
    bool isGrounded = false;
    bool firstStart = true;
    float power = 0.0f;
    float accelerationToHill = 0.0f;
    float slowSpeedLimit = 0.0f;
    Vec3 carDirection{};  // ground vector between the contact points; zero in the air
    bool firstTimeSlowText = true;
    bool isSlowCheckRunning = false;

    void Start() override;
    void FixedUpdate() override;

    // The run it drives in and the interface's tutorial hints; handed over by the run controller that
    // makes the car.
    CarRun* run = nullptr;
    DrivingHints* hints = nullptr;

    // Told of every control as it is used, before it acts (the run's recording listens).
    std::function<void(RunControl)> controlUsed;

    // Controls, from the on-screen buttons, the keyboard and the gamepad.
    void GasDown();
    void GasUp();
    void TurboDown();
    void TurboUp();
    void TurnLeft();
    void TurnRight();
    void TurnUp();

    void UseFuel(float burnRate);
    void UseTurbo();

    // Applies the upgrade levels (or the tutorial values) to this car.
    void SetCar();
    // Ends the car's part in the run: controls, effects, ground monitor and sounds.
    void StopCar();
    // Drops the last wheel (the tutorial's finish).
    void BreakWheel();
    void PlayEngineSound();
    void StopEngineSound();
    void PlayTurboSound();
    void StopTurboSound();

    // Moves the car, wheels included, so that its body stands at the point.
    void PlaceAt(Vec2 position);
    float Speed() const;
    // Body angle in degrees, 0 up to 360, counter-clockwise.
    float Angle() const;

private:
    void DecayPower(float dt);
    void SlowTest();
    void TutorialTiltHints();
    void EnginePitch();
    Routine SlowChecker();
    Routine WheelGroundDistanceChecker();
    bool IsRunOver() const;

    bool slowStop_ = false;
    float turboVolume_ = 0.0f;  // the turbo fade's value, which may run above full volume
};

}  // namespace hh
