#include "vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CarUpgrades.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "core/RunResults.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIButton.h"
#include "vehicle/CarController.h"
#include "vehicle/CarRun.h"
#include "vehicle/DriverScreen.h"

namespace hh {
namespace {

constexpr float kPi = 3.14159265f;

std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

bool TurboFitted(const CarController& car) { return car.turbo && car.turbo->ActiveInHierarchy(); }

// The body's tilt as -180..180 degrees, positive nose up.
float SignedAngle(const CarController& car) {
    const float angle = car.Angle();
    return angle > 180.0f ? angle - 360.0f : angle;
}

}  // namespace

// ---- Windows ----

void Autopilot::Update() {
    if (screen) PressWindows(Time::UnscaledDeltaTime());
}

bool Autopilot::Press(UIButton* button, float dt) {
    if (!button || !button->Object().ActiveInHierarchy() || !button->Interactable()) {
        pressWait_ = 0.0f;
        return false;
    }
    pressWait_ += dt;
    if (pressWait_ < reactionTime) return false;
    pressWait_ = 0.0f;
    button->Click();
    return true;
}

void Autopilot::PressWindows(float dt) {
    DriverScreen& ui = *screen;
    UIButton* target = nullptr;
    if (ui.IntroShown()) {
        // Tap the text to see all of it, then the next button that closes the intro.
        target = ui.IntroButton();
    } else if (ui.TurboLessonShown()) {
        // The turbo lesson: its OK button, once the window has slid in.
        target = ui.TurboLessonButton();
    } else if (RunResults::gameLost && ui.ResultsCounting()) {
        if (!endLogged_) LogRunEnd();
        if (leavesResultScreen && !leftResult_) {
            // Tap through the count-up, then the garage button.
            UIButton* garage = ui.ResultGarageButton();
            target = garage && garage->Interactable() ? garage : ui.ResultSkipButton();
            if (target == garage && Press(target, dt)) leftResult_ = true;
            return;
        }
    }
    Press(target, dt);
}

// ---- Driving ----

void Autopilot::SetTilt(Tilt tilt) {
    if (tilt == tilt_) return;
    if (tilt_ != Tilt::None) screen->TurnUp();
    if (tilt == Tilt::Left) screen->TurnLeft();
    if (tilt == Tilt::Right) screen->TurnRight();
    tilt_ = tilt;
}

void Autopilot::SetGas(bool held) {
    if (held && !gasHeld_) screen->GasDown();
    if (!held && gasHeld_) screen->GasUp();
    gasHeld_ = held;
}

void Autopilot::SetTurbo(bool held) {
    if (held && !turboHeld_) {
        screen->TurboDown();
        gasHeld_ = false;  // the turbo lets go of the gas; it is pressed again afterwards
    }
    if (!held && turboHeld_) screen->TurboUp();
    turboHeld_ = held;
}

float Autopilot::RoadAngleAhead(const CarController& car) const {
    if (!car._rigidbody2D) return 0.0f;
    const Vec2 ahead = car._rigidbody2D->Position() + car._rigidbody2D->Velocity() * landingLookAhead;
    const auto hit = Physics2D::Raycast(OwnerScene(), ahead + Vec2{0.0f, 20.0f}, Vec2{0.0f, -1.0f}, 80.0f,
                                        car.raycastLayerMask);
    if (!hit) return 0.0f;
    const float slope = std::atan2(-hit->normal.x, hit->normal.y) * 180.0f / kPi;
    return std::clamp(slope, -landingSlopeLimit, landingSlopeLimit);
}

Autopilot::Tilt Autopilot::LevelFor(float angle, float roadAngle) const {
    const float error = angle - roadAngle;
    return error > airLevelTolerance ? Tilt::Right : error < -airLevelTolerance ? Tilt::Left : Tilt::None;
}

void Autopilot::FixedUpdate() {
    if (!screen || !run || !run->Car() || RunResults::gameLost) return;
    // A window in front of the run: a player closes it before driving.
    if (screen->IntroShown() || screen->TurboLessonShown()) return;
    CarController& car = *run->Car();
    if (!started_) {
        waited_ += Time::DeltaTime();
        if (waited_ < startDelay) return;
        started_ = true;
        LogRunStart();
        SetGas(true);
        return;
    }
    Drive(car);
}

void Autopilot::Drive(CarController& car) {
    const float dt = Time::DeltaTime();
    const float angle = SignedAngle(car);
    const float speed = car.Speed();
    const bool grounded = car.isGrounded;
    const bool slow = speed < car.slowSpeedLimit;
    const bool fuel = car.isEnoughFuel;
    const bool turboLeft = TurboFitted(car) && car.isEnoughTurbo && car.turboAmount > 0.0f;
    const float roadAngle = RoadAngleAhead(car);
    const Tilt level = LevelFor(angle, roadAngle);
    if (gaveUp_ || (!fuel && !turboLeft)) {
        // Nothing moves the car any more: a player still lands it, then lets go of everything so that
        // the slow rule ends the run.
        SetGas(false);
        SetTurbo(false);
        SetTilt(!gaveUp_ && !grounded && !slow ? level : Tilt::None);
        return;
    }

    // Stuck: slow for a while although the bot is trying. Let go, let the car settle, try again; give up
    // after a few tries.
    const bool trying = gasHeld_ || turboHeld_ || tilt_ != Tilt::None;
    if (!slow) stuckFor_ = 0.0f;
    if (speed > 2.0f * car.slowSpeedLimit) tries_ = 0;
    if (backOffFor_ > 0.0f) {
        backOffFor_ -= dt;
        SetGas(false);
        SetTurbo(false);
        SetTilt(Tilt::None);
        return;
    }
    if (slow && trying) stuckFor_ += dt;
    if (stuckFor_ > stuckSeconds) {
        stuckFor_ = 0.0f;
        if (++tries_ > triesWhenStuck) gaveUp_ = true;
        else backOffFor_ = backOffSeconds;
        return;
    }
    // Beached: standing still, about level with the road but with a wheel off it (the belly on a body or
    // a crate), where the gas cannot push. Rock the car off, one way on each try, with the turbo's push
    // if there is one. A car standing on its tail or nose is levelled instead.
    const bool beached = slow && !grounded && runTime_ > launchSeconds && std::fabs(angle - roadAngle) < beachedAngle;

    // The turbo pays where the engine cannot push: off the line, past the engine's top speed on level or
    // falling ground, on a beached car and once the tank is dry. It never counts as a held control for
    // the slow rule, so it is left alone on a car that is slow for any other reason.
    runTime_ += dt;
    const bool launching = runTime_ < launchSeconds;
    const bool topSpeed = grounded && angle < turboClimbAngle && speed > turboSpeedShare * car.maxSpeed;
    // A new player in the tutorial waits for the turbo lesson.
    const bool tutorial = GameData::ShowTutorial();
    const bool hinted = tutorial && screen->TurboHintShown();
    const bool turboPays = beached || !fuel || (!slow && (launching || topSpeed));
    SetTurbo(turboLeft && speed < car.maxTurboSpeed && (hinted || (!tutorial && turboPays)));
    SetGas(fuel && grounded && !turboHeld_);
    if (gasHeld_ && car.direction == 0 && car.isEnoughFuel) screen->GasDown();

    if (beached) SetTilt(tries_ % 2 == 0 ? Tilt::Left : Tilt::Right);
    else if (!grounded) SetTilt(level);
    else SetTilt(angle > wheelieLimit ? Tilt::Right : angle < -diveLimit ? Tilt::Left : Tilt::None);
}

// ---- Log ----

void Autopilot::LogRunStart() {
    const int car = GameData::ActualCarIndex();
    section_ = GameData::ShowTutorial()
                   ? std::string("tutorial")
                   : std::to_string(GameData::ActualLevelId()) + "-" + std::to_string(GameData::ActualSectionId());
    std::string levels;
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
        levels += (kind ? "," : "") + std::to_string(GameData::GetCarUpgradeLevel(car, kind));
    Log::Info("autoplay: run start section=" + section_ + " car=" + std::to_string(car) +
              " coins=" + std::to_string(CoinManager::Coins()) + " levels=" + levels);
}

void Autopilot::LogRunEnd() {
    endLogged_ = true;
    if (!run) return;
    const Transform* start = run->SectionStart();
    const Transform* end = run->SectionEnd();
    const float length = start && end ? end->Position().x - start->Position().x : 0.0f;
    const bool finished = length > 0.0f && RunResults::distance >= length - 0.01f;
    const CarController* car = run->Car();
    const char* why = finished ? "finish" : gaveUp_ ? "stuck" : car && !car->isEnoughFuel ? "fuel" : "slow";
    Log::Info("autoplay: run end section=" + section_ + " result=" + (finished ? "finished" : "lost") + " why=" + why +
              " distance=" + Fixed(RunResults::distance, 1) + " time=" + Fixed(run->RunTime(), 1) +
              " fuel=" + Fixed(car ? car->fuelAmount : 0.0f, 2) + " coins=" + std::to_string(screen->RunCoins()) +
              " balance=" + std::to_string(CoinManager::Coins()));
}

}  // namespace hh
