/*
 * Turns the player's controls into forces on the car, burns its fuel and turbo, and watches for
 * the car getting too slow. The control methods just record intent in `direction`,
 * `torqueDirection` and `isTurboEnabled`; FixedUpdate acts on it each physics step. A ground
 * routine started in Start supplies `isGrounded` and `carDirection`, which decide whether and
 * where the engine pushes. SetCar fills in limits and amounts before driving, and the first
 * GasDown unlocks the other controls. Once the run is lost, controls have no effect and the car is
 * slowed down.
 */
#include "vehicle/CarController.h"

#include <cmath>

#include "core/CarUpgrades.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "core/RunResults.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/physics/WheelJoint2D.h"
#include "vehicle/CarRun.h"
#include "vehicle/DrivingHints.h"
#include "vehicle/Gun.h"

namespace hh {
bool CarController::IsRunOver() const { return RunResults::gameLost; }

float CarController::Speed() const { return _rigidbody2D ? _rigidbody2D->Velocity().Length() : 0.0f; }

float CarController::Angle() const {
    if (!_rigidbody2D) return 0.0f;
    // Rounded to a thousandth of a degree: the body keeps its angle in radians, and 80 degrees set must
    // read back as 80, not 79.99999.
    const float a = std::round(Mathf::NormalizeAngle360(_rigidbody2D->Rotation()) * 1000.0f) / 1000.0f;
    // Rounding can reach a full turn: 359.9996 becomes 360.0, which is returned as 0, so the
    // result stays below 360.
    return a >= 360.0f ? a - 360.0f : a;
}

void CarController::Start() {
    raycastLayerMask = PhysicsLayers::kWheelGround;
    if (!wheelColliders.empty()) {
        const CircleCollider2D& first = *wheelColliders.front();
        // Length of the ground ray: the wheel's radius scaled by the wheel and by the car, times a
        // reach factor. The first wheel's size serves for all wheels.
        wheelSize = first.Radius() * first.GetTransform().LocalScale().x * GetTransform().LocalScale().x *
                    kTuning.groundRayReach;
    }
    checkDistance = true;
    StartRoutine(WheelGroundDistanceChecker());
    if (centerOfMass && _rigidbody2D) _rigidbody2D->SetCenterOfMass(centerOfMass->LocalPosition().XY());
    // In the tutorial the engine starts when the intro closes, not here.
    if (!GameData::ShowTutorial()) PlayEngineSound();
}

// ---- Controls ----

void CarController::GasDown() {
    // The listener is told before any check, so it also hears presses that the car then ignores.
    if (controlUsed) controlUsed(RunControl::GasDown);
    if (IsRunOver()) return;
    if (firstStart) {
        firstStart = false;
        if (run) run->StartTimer();
        // With the joint motors off the wheels roll freely; the drive comes from forces on the
        // body, not from the wheels.
        for (WheelJoint2D* joint : wheelJoint2Ds) joint->SetUseMotor(false);
    }
    if (!isEnoughFuel) {
        if (run) run->ShowNoFuelText();
        return;
    }
    direction = 1;
}

void CarController::GasUp() {
    if (controlUsed) controlUsed(RunControl::GasUp);
    if (firstStart || IsRunOver()) return;
    direction = 0;
    // While this flag is set SlowTest starts no slow check, which spares a car still pulling away.
    // Letting go of the gas ends that grace.
    firstTimeSlowText = false;
}

void CarController::TurboDown() {
    if (controlUsed) controlUsed(RunControl::TurboDown);
    if (firstStart || IsRunOver()) return;
    if (!isEnoughTurbo) {
        if (run) run->ShowNoTurboText();
        return;
    }
    // Tested before the flag is set, so a repeated press does not restart the sound.
    if (!isTurboEnabled && GameData::IsSoundsEnabled()) PlayTurboSound();
    isTurboEnabled = true;
    if (thrusterParticleSystem) thrusterParticleSystem->Play();
    // The turbo replaces the gas, so the gas must be pressed again after the turbo ends.
    direction = 0;
}

void CarController::TurboUp() {
    if (controlUsed) controlUsed(RunControl::TurboUp);
    if (firstStart || IsRunOver()) return;
    if (thrusterParticleSystem) thrusterParticleSystem->Stop();
    // If the turbo ran dry, UseTurbo has already cleared the flag, and the release does not fade
    // the sound again.
    if (isTurboEnabled && GameData::IsSoundsEnabled()) StopTurboSound();
    isTurboEnabled = false;
}

void CarController::TurnLeft() {
    if (controlUsed) controlUsed(RunControl::TurnLeft);
    if (firstStart || IsRunOver()) return;
    // A positive direction lifts the nose. Tilting burns nothing itself but needs fuel or turbo
    // left at the moment of the press.
    if (isEnoughFuel || isEnoughTurbo) torqueDirection = 1;
}

void CarController::TurnRight() {
    if (controlUsed) controlUsed(RunControl::TurnRight);
    if (firstStart || IsRunOver()) return;
    if (isEnoughFuel || isEnoughTurbo) torqueDirection = -1;
}

// Releases a tilt in either direction.
void CarController::TurnUp() {
    if (controlUsed) controlUsed(RunControl::TurnUp);
    if (firstStart || IsRunOver()) return;
    torqueDirection = 0;
}

// ---- Physics step ----

void CarController::FixedUpdate() {
    if (!_rigidbody2D) return;
    const float dt = Time::FixedDeltaTime();
    const float speed = Speed();

    // Applied again each step, so the speed shrinks by the same factor until the car is
    // practically still. This and the engine pitch must come before the return below, as they
    // still run after the end.
    if (IsRunOver() && speed > 0.0f) _rigidbody2D->SetVelocity(_rigidbody2D->Velocity() * kTuning.runOverSlowdown);
    EnginePitch();
    if (IsRunOver() || firstStart) return;

    if (torqueDirection != 0) {
        _rigidbody2D->AddTorque(torqueDirection > 0 ? torqueForce : -torqueForce);
        // The torque acts in the physics step that follows; clearing the spin first makes a held
        // tilt turn at a steady rate instead of spinning ever faster.
        _rigidbody2D->SetAngularVelocity(0.0f);
    }

    // The turbo goes first, then coasting, then gas. The turbo needs no fuel, so it can still push
    // with an empty tank.
    if (isTurboEnabled && isEnoughTurbo) {
        // The push fades with speed: with a turbo limit of 20, a car at 15 gets a quarter of it
        // and one at 20 or more gets none. SetCar keeps this limit above the engine's top speed.
        const float k = std::max(1.0f - speed / maxTurboSpeed, 0.0f);
        // Runs from the first wheel in the list to the last, which is the leading one. The vector
        // is not normalized, so wheels twice `turboPushSpan` apart double the push.
        const Vec2 d = wheelRigidbodies.back()->Position() - wheelRigidbodies.front()->Position();
        _rigidbody2D->AddForce(d / kTuning.turboPushSpan * turboPower * k);
        UseTurbo();
        UseFuel(defaultFuelBurnRate);
    } else if (direction == 0) {
        // Rolling on the ground loses engine power and speed; in the air both are left alone. Idle
        // fuel burns either way.
        if (speed > 0.0f && isGrounded) {
            DecayPower(dt);
            _rigidbody2D->SetVelocity(_rigidbody2D->Velocity() * slowCoef);
        }
        UseFuel(defaultFuelBurnRate);
    } else if (direction == 1 && isEnoughFuel) {
        // At top speed no force is added, but `power` is kept, so the drive resumes at full
        // strength when the speed drops.
        if (isGrounded && speed < maxSpeed) {
            const float a = Angle();
            if (a > kTuning.hillFromAngle && a < kTuning.hillToAngle) {
                power += accelerationToHill * dt;
                if (power < 0.0f) power = 0.0f;
            } else {
                // Power builds up while the gas is held: an acceleration of 10 with 0.02 s steps
                // adds 0.2 a step, reaching 10 after one second from zero.
                power += acceleration * dt;
            }
            _rigidbody2D->AddForce(carDirection.XY() * power);
        } else if (!isGrounded) {
            // Gas in the air gives no push and lets the power run down, yet burns fuel at the full
            // driving rate.
            DecayPower(dt);
        }
        UseFuel(fuelBurnRate);
    }

    SlowTest();
    TutorialTiltHints();
}

void CarController::DecayPower(float dt) {
    // The last subtraction may overshoot, for example from 0.1 to -0.2; the next call sets it to
    // 0.
    if (power > 0.0f) power += -kTuning.coastPowerLoss * acceleration * dt;
    else if (power < 0.0f) power = 0.0f;
}

// The step that takes the amount to zero or below just subtracts. The next call finds it there,
// sets it to exactly 0, cuts the gas and shows the warning; from then on the first line returns,
// so this happens once.
void CarController::UseFuel(float burnRate) {
    if (!isEnoughFuel) return;
    if (fuelAmount > 0.0f) {
        fuelAmount -= Time::FixedDeltaTime() * burnRate;
        return;
    }
    direction = 0;
    fuelAmount = 0.0f;
    isEnoughFuel = false;
    if (run) run->ShowNoFuelText();
}

// Runs out in the same two stages as the fuel, and also switches the turbo off so that the driver
// must not hold a dead one.
void CarController::UseTurbo() {
    if (!isEnoughTurbo) return;
    if (turboAmount > 0.0f) {
        turboAmount -= turboBurnRate * Time::FixedDeltaTime();
        return;
    }
    if (thrusterParticleSystem && thrusterParticleSystem->IsPlaying()) {
        thrusterParticleSystem->Stop();
        if (GameData::IsSoundsEnabled()) StopTurboSound();
    }
    isEnoughTurbo = false;
    turboAmount = 0.0f;
    isTurboEnabled = false;
    if (run) run->ShowNoTurboText();
}

void CarController::EnginePitch() {
    // Pitch follows the signed horizontal speed: half of top speed adds half the range, and
    // rolling backwards goes below the resting pitch. At or above top speed the last pitch stays.
    const float v = Speed();
    if (v < maxSpeed && maxSpeed > 0.0f)
        engineSound.SetPitch(_rigidbody2D->Velocity().x / maxSpeed * kTuning.enginePitchRange +
                             kTuning.enginePitchAtRest);
}

// ---- Slow monitor ----

void CarController::SlowTest() {
    // Called each physics step. A slow car gets a warning and one SlowChecker at a time, unless
    // the starting grace is on; passing the limit for the first time ends that grace.
    const float v = Speed();
    if (v < slowSpeedLimit && !isSlowCheckRunning) {
        if (!firstTimeSlowText) {
            if (run) run->ShowTooSlowText();
            StartRoutine(SlowChecker());
        }
        return;
    }
    if (firstTimeSlowText && v > slowSpeedLimit) {
        firstTimeSlowText = false;
        return;
    }
    if (v > slowSpeedLimit && run) run->HideTooSlowText();
}

// Ends the run after an unbroken slow spell with no gas or tilt held. Either control ends the
// check, and SlowTest then starts a new one with its time at zero, so a tap just before the limit
// wins the whole time again. The turbo does not count as a held control.
Routine CarController::SlowChecker() {
    isSlowCheckRunning = true;
    float t = 0.0f;
    slowStop_ = false;
    const bool tutorial = GameData::ShowTutorial();
    while (true) {
        if (Speed() >= slowSpeedLimit || slowStop_ || direction != 0 || torqueDirection != 0) {
            if (tutorial && hints) hints->HideHint(DrivingHint::Gas);
            isSlowCheckRunning = false;
            co_return;
        }
        if (!tutorial) {
            t += Time::DeltaTime();
            if (t > kTuning.slowSecondsToLose) {
                // Makes the next pass leave through the common exit above, which clears the
                // running flag.
                slowStop_ = true;
                if (run) run->GameLost();
            }
        } else if (isGrounded && hints) {
            hints->ShowHint(DrivingHint::Gas);
        }
        co_await WaitForFrame{};
    }
}

void CarController::TutorialTiltHints() {
    if (!GameData::ShowTutorial() || isGrounded) return;
    if (!hints) return;
    // Angles run from 0 to 360, so a nose ten degrees down reads 350 and the hint ranges must be
    // given that way. A tilt hint replaces the gas hint, since gas does not push in the air.
    const float a = Angle();
    if (a >= kTuning.tiltLeftHintFrom && a <= kTuning.tiltLeftHintTo) {
        hints->ShowHint(DrivingHint::TurnLeft);
        hints->HideHint(DrivingHint::Gas);
    } else {
        hints->HideHint(DrivingHint::TurnLeft);
    }
    if (a >= kTuning.tiltRightHintFrom && a <= kTuning.tiltRightHintTo) {
        hints->ShowHint(DrivingHint::TurnRight);
        hints->HideHint(DrivingHint::Gas);
    } else {
        hints->HideHint(DrivingHint::TurnRight);
    }
}

// ---- Ground monitor ----

Routine CarController::WheelGroundDistanceChecker() {
    const size_t n = wheelRigidbodies.size();
    std::vector<std::optional<RaycastHit2D>> hits(n);
    co_await WaitForEndOfFrame{};
    while (true) {
        // The car's own down, not the world's: a car on its roof casts its rays away from the road
        // and is not grounded.
        const Vec2 down = -GetTransform().Up();
        for (size_t i = 0; i < n; ++i) {
            hits[i] = Physics2D::Raycast(OwnerScene(), wheelRigidbodies[i]->Position(), down, wheelSize,
                                         raycastLayerMask);
            if (i < wheelParticleSystems.size() && wheelParticleSystems[i]) {
                ParticleSystem& dust = *wheelParticleSystems[i];
                // Stays zero without ground contact, on dustless layers or at low spin, which
                // stops the dust. Otherwise it grows with spin: 600 at 20 per particle gives a
                // rate of 30.
                float rate = 0.0f;
                if (hits[i]) {
                    dust.GetTransform().SetPosition(hits[i]->point);
                    const float spin = std::fabs(wheelRigidbodies[i]->AngularVelocity());
                    const int layer = hits[i]->collider->PartyObject().Layer();
                    const bool dusty = !PhysicsLayers::In(PhysicsLayers::kDustless, layer);
                    if (spin > kTuning.dustSpinThreshold && dusty) rate = spin / kTuning.dustSpinPerParticle;
                }
                dust.SetEmissionRate(rate);
            }
        }
        // Both end wheels must touch. The line between their contact points follows the slope, and
        // its length scales the engine's force in FixedUpdate.
        if (n >= 2 && hits.front() && hits.back()) {
            isGrounded = true;
            carDirection = Vec3{hits.back()->point - hits.front()->point, 0.0f};
        } else if (n >= 3 && (GameData::ActualCarIndex() == 3 || GameData::ActualCarIndex() == 5)) {
            const auto& middle = hits[n - 2];
            if (middle && hits.front()) {
                isGrounded = true;
                carDirection = Vec3{middle->point - hits.front()->point, 0.0f};
            } else if (middle && hits.back()) {
                isGrounded = true;
                carDirection = Vec3{hits.back()->point - middle->point, 0.0f};
            } else {
                isGrounded = false;
                carDirection = {};
            }
        } else {
            isGrounded = false;
            carDirection = {};
        }
        if (!checkDistance) co_return;
        co_await WaitForEndOfFrame{};
        // StopCar may clear the flag during the wait, so it is tested again before another pass
        // casts rays and sets dust rates.
        if (!checkDistance) co_return;
    }
}

// ---- Set-up ----

void CarController::SetCar() {
    // The tutorial car keeps its preset speeds, power and amounts; just the values derived from
    // them are worked out, with armor and obstacle weights taken from the tutorial's settings.
    if (GameData::ShowTutorial()) {
        if (maxTurboSpeed <= maxSpeed) maxTurboSpeed = maxSpeed + kTuning.turboSpeedMargin;
        isEnoughTurbo = isEnoughFuel = true;
        accelerationToHill = acceleration + hillAccelerationCoef;
        slowSpeedLimit = maxSpeed * kTuning.slowSpeedShare;
        RunResults::obstacleWeightsCoef = GameData::tutorialObstacleWeightsCoef;
        armor = GameData::tutorialArmor;
        return;
    }
    auto level = [&](CarUpgrades kind) { return GameData::GetCarUpgradeLevel(carID, static_cast<int>(kind)); };
    const auto& table = GameData::GetCarUpgradeProperties(carID);
    // Reads one row of an upgrade's properties at the level this car has reached.
    auto value = [&](CarUpgrades kind, int row) { return table.Property(kind, row, level(kind)); };

    const int armorLevel = level(CarUpgrades::Armor);
    // Level 2 switches on the first two armor pieces; levels beyond the list add no more.
    for (int i = 0; i < armorLevel && i < static_cast<int>(armors.size()); ++i) armors[i]->SetActive(true);
    const int wheelLevel = level(CarUpgrades::Wheel);
    // Level 1 uses sprite 0, and level 0 keeps the wheel the car was built with.
    if (wheelLevel > 0 && wheelLevel - 1 < static_cast<int>(wheelSprites.size())) {
        for (SpriteRenderer* sr : wheelSRs) {
            sr->SetSprite(wheelSprites[wheelLevel - 1]);
            // Multiplies the current scale, so calling SetCar twice on one car would enlarge the
            // wheels twice.
            if (carID == 5) sr->GetTransform().SetLocalScale(sr->GetTransform().LocalScale() * kTuning.bigWheelScale);
        }
    }
    if (level(CarUpgrades::Turbo) > 0 && turbo) turbo->SetActive(true);
    if (level(CarUpgrades::Gun) > 0 && gun) gun->Object().SetActive(true);

    acceleration = value(CarUpgrades::Engine, 0);
    fuelBurnRate = value(CarUpgrades::Engine, 1);
    hillAccelerationCoef = value(CarUpgrades::Wheel, 0);
    armor = value(CarUpgrades::Armor, 0);
    if (gun) gun->bullets = static_cast<int>(value(CarUpgrades::Gun, 0));
    fuelAmount = maxFuelAmount = value(CarUpgrades::Fuel, 0);
    RunResults::obstacleWeightsCoef = value(CarUpgrades::Weight, 0);
    maxSpeed = value(CarUpgrades::Transmission, 0);
    turboPower = value(CarUpgrades::Turbo, 0);
    maxTurboSpeed = value(CarUpgrades::Turbo, 1);
    turboAmount = maxTurboAmount = value(CarUpgrades::Turbo, 2);

    // The derived values below need the speeds and accelerations just read, so they come after the
    // table. The turbo limit must exceed top speed, or the turbo would have no push left there.
    if (maxTurboSpeed <= maxSpeed) maxTurboSpeed = maxSpeed + kTuning.turboSpeedMargin;
    isEnoughTurbo = isEnoughFuel = true;
    accelerationToHill = acceleration + hillAccelerationCoef;
    slowSpeedLimit = maxSpeed * kTuning.slowSpeedShare;
    // A well upgraded car burns no fuel when idling, coasting or on turbo; holding the gas still
    // costs fuel.
    if (GameData::GetTotalUpgrades(GameData::ActualCarIndex()) >= kTuning.upgradesForFreeIdling)
        defaultFuelBurnRate = 0.0f;
}

// ---- End of the run ----

void CarController::StopCar() {
    direction = 0;
    torqueDirection = 0;
    isTurboEnabled = false;
    if (thrusterParticleSystem && thrusterParticleSystem->IsPlaying()) thrusterParticleSystem->Stop();
    for (ParticleSystem* dust : wheelParticleSystems)
        if (dust && dust->IsPlaying()) dust->Stop();
    // Lets the ground routine end at its next check; `isGrounded` then keeps its last value.
    checkDistance = false;
    if (GameData::IsSoundsEnabled()) {
        StopTurboSound();
        StopEngineSound();
    }
}

void CarController::BreakWheel() {
    // Clearing the flags but not the amounts stops the drive, the turbo and new tilts at once,
    // without the warnings that running dry would show.
    isEnoughTurbo = false;
    isEnoughFuel = false;
    if (!wheelJoint2Ds.empty()) {
        WheelJoint2D* joint = wheelJoint2Ds.back();
        // The loose wheel can now collide with the car body it was jointed to.
        joint->SetEnableCollision(true);
        joint->SetEnabled(false);
    }
    if (!wheelRigidbodies.empty()) {
        Rigidbody2D* wheel = wheelRigidbodies.back();
        wheel->SetAngularVelocity(0.0f);
        wheel->SetVelocity(wheel->Velocity() * kTuning.brokenWheelSpeedShare);
    }
    if (engineParticleSystem) engineParticleSystem->Play();
    if (GameData::ShowTutorial() && hints)
        for (DrivingHint hint : {DrivingHint::TurnRight, DrivingHint::TurnLeft, DrivingHint::Gas, DrivingHint::Turbo})
            hints->HideHint(hint);
}

// ---- Sounds ----

void CarController::PlayEngineSound() {
    if (!GameData::IsSoundsEnabled()) return;
    engineSound.Play();
    // Fades from whatever the volume is now, so a restart during a fade-out does not jump.
    TweenService::Instance()
        .To([this] { return engineSound.Volume(); }, [this](float v) { engineSound.SetVolume(v); }, engineVolume,
            kTuning.engineFadeSeconds)
        .SetTarget(&engineSound)
        .SetLink(AliveToken());
}

void CarController::StopEngineSound() {
    TweenService::Instance()
        .To([this] { return engineSound.Volume(); }, [this](float v) { engineSound.SetVolume(v); }, 0.0f,
            kTuning.engineFadeSeconds)
        .SetTarget(&engineSound)
        .SetLink(AliveToken())
        .OnComplete([this] { engineSound.Stop(); });
}

void CarController::PlayTurboSound() {
    turboSound.Play();
    // The fade aims above full volume, so the sound is at full level before the fade ends.
    TweenService::Instance()
        // clang-format off
        .To([this] { return turboVolume_; }, [this](float v) { turboVolume_ = v; turboSound.SetVolume(v); }, kTuning.turboFadeTarget, kTuning.turboFadeSeconds)
        // clang-format on
        .SetTarget(&turboSound)
        .SetLink(AliveToken());
}

// Fades down from the level kept in `turboVolume_`, which PlayTurboSound's fade also moves, so a
// short burst fades from the level it had reached.
void CarController::StopTurboSound() {
    TweenService::Instance()
        // clang-format off
        .To([this] { return turboVolume_; }, [this](float v) { turboVolume_ = v; turboSound.SetVolume(v); }, 0.0f, kTuning.turboFadeSeconds)
        // clang-format on
        .SetTarget(&turboSound)
        .SetLink(AliveToken())
        .OnComplete([this] { turboSound.Stop(); });
}

void CarController::PlaceAt(Vec2 position) {
    // Taken before the transform moves, as the wheel bodies still hold their old positions. Moving
    // the car from (2, 1) to (10, 4) gives (8, 3), and a wheel body at (3, 0) goes to (11, 3).
    const Vec2 delta = position - GetTransform().Position().XY();
    GetTransform().SetPosition(position);
    if (_rigidbody2D) _rigidbody2D->SetPosition(position);
    for (Rigidbody2D* wheel : wheelRigidbodies) {
        // Wheels are children of the car: their transforms moved with it; their bodies follow.
        wheel->SetPosition(wheel->Position() + delta);
    }
}

}  // namespace hh
