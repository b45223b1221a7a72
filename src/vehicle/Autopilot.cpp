#include "vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CarUpgrades.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/LevelController.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIButton.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/TypeWriterEffect.h"
#include "ui/level/WarningTexts.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

constexpr float kPi = 3.14159265f;

std::string Fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }

bool TurboFitted(const CarController& car) { return car.turbo && car.turbo->ActiveInHierarchy(); }

// The body's tilt as -180..180 degrees, positive nose up.
float SignedAngle(const CarController& car) {
    const float angle = car.Angle();
    return angle > 180.0f ? angle - 360.0f : angle;
}

}  // namespace

// ---- Windows ----

void Autopilot::Update() {
    if (levelUIController) PressWindows(Time::UnscaledDeltaTime());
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
    LevelUIController& ui = *levelUIController;
    UIButton* target = nullptr;
    if (Shown(ui.intro)) {
        // Tap the text to see all of it, then the next button that closes the intro.
        if (TypeWriterEffect* intro = ui.introTW) {
            const bool nextShown = intro->nextButton && intro->nextButton->Object().ActiveInHierarchy();
            target = nextShown ? intro->nextButton : intro->typing ? intro->skipButton : nullptr;
        }
    } else if (ui.turboTutorialWindow && Shown(&ui.turboTutorialWindow->Object())) {
        // The turbo lesson: its OK button, once the window has slid in.
        if (std::fabs(ui.turboTutorialWindow->AnchoredPosition().y) < 1.0f)
            target = ui.turboTutorialWindow->Object().GetComponentInChildren<UIButton>();
    } else if (LevelController::gameLost && ui.canSkip) {
        if (!endLogged_) LogRunEnd();
        if (leavesResultScreen && !leftResult_) {
            // Tap through the count-up, then the garage button.
            UIButton* skip = ui.resultScreenSkipGO ? ui.resultScreenSkipGO->GetComponent<UIButton>() : nullptr;
            target = ui.resScrn_garageButton && ui.resScrn_garageButton->Interactable() ? ui.resScrn_garageButton : skip;
            if (target == ui.resScrn_garageButton && Press(target, dt)) leftResult_ = true;
            return;
        }
    }
    Press(target, dt);
}

// ---- Driving ----

void Autopilot::SetTilt(Tilt tilt) {
    if (tilt == tilt_) return;
    if (tilt_ != Tilt::None) levelUIController->TurnUp();
    if (tilt == Tilt::Left) levelUIController->TurnLeft();
    if (tilt == Tilt::Right) levelUIController->TurnRight();
    tilt_ = tilt;
}

void Autopilot::SetGas(bool held) {
    if (held && !gasHeld_) levelUIController->GasDown();
    if (!held && gasHeld_) levelUIController->GasUp();
    gasHeld_ = held;
}

void Autopilot::SetTurbo(bool held) {
    if (held && !turboHeld_) {
        levelUIController->TurboDown();
        gasHeld_ = false;  // the turbo lets go of the gas; it is pressed again afterwards
    }
    if (!held && turboHeld_) levelUIController->TurboUp();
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
    LevelController* level = LevelController::Instance();
    if (!levelUIController || !level || !level->carController || LevelController::gameLost) return;
    LevelUIController& ui = *levelUIController;
    // A window in front of the run: a player closes it before driving.
    if (Shown(ui.intro) || (ui.turboTutorialWindow && Shown(&ui.turboTutorialWindow->Object()))) return;
    CarController& car = *level->carController;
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
    const bool beached = slow && !grounded && runTime_ > launchSeconds &&
                         std::fabs(angle - roadAngle) < beachedAngle;

    // The turbo pays where the engine cannot push: off the line, past the engine's top speed on level or
    // falling ground, on a beached car and once the tank is dry. It never counts as a held control for
    // the slow rule, so it is left alone on a car that is slow for any other reason.
    runTime_ += dt;
    const bool launching = runTime_ < launchSeconds;
    const bool topSpeed = grounded && angle < turboClimbAngle && speed > turboSpeedShare * car.maxSpeed;
    // A new player in the tutorial waits for the turbo lesson.
    const bool tutorial = GameData::ShowTutorial();
    const bool hinted = tutorial && WarningTexts::IsPulsing(levelUIController->turboHoldText);
    const bool turboPays = beached || !fuel || (!slow && (launching || topSpeed));
    SetTurbo(turboLeft && speed < car.maxTurboSpeed && (hinted || (!tutorial && turboPays)));
    SetGas(fuel && grounded && !turboHeld_);
    if (gasHeld_ && car.direction == 0 && car.isEnoughFuel) levelUIController->GasDown();

    if (beached) SetTilt(tries_ % 2 == 0 ? Tilt::Left : Tilt::Right);
    else if (!grounded) SetTilt(level);
    else SetTilt(angle > wheelieLimit ? Tilt::Right : angle < -diveLimit ? Tilt::Left : Tilt::None);
}

// ---- Log ----

void Autopilot::LogRunStart() {
    const int car = GameData::ActualCarIndex();
    section_ = GameData::ShowTutorial() ? std::string("tutorial")
                                        : std::to_string(GameData::ActualLevelId()) + "-" +
                                              std::to_string(GameData::ActualSectionId());
    std::string levels;
    for (int kind = 0; kind < kCarUpgradeKinds; ++kind)
        levels += (kind ? "," : "") + std::to_string(GameData::GetCarUpgradeLevel(car, kind));
    Log::Info("autoplay: run start section=" + section_ + " car=" + std::to_string(car) +
              " coins=" + std::to_string(CoinManager::Coins()) + " levels=" + levels);
}

void Autopilot::LogRunEnd() {
    endLogged_ = true;
    LevelController* level = LevelController::Instance();
    if (!level) return;
    const float length = level->startPosition && level->finishPosition
                             ? level->finishPosition->Position().x - level->startPosition->Position().x
                             : 0.0f;
    const bool finished = length > 0.0f && LevelController::distance >= length - 0.01f;
    const CarController* car = level->carController;
    const char* why = finished ? "finish" : gaveUp_ ? "stuck" : car && !car->isEnoughFuel ? "fuel" : "slow";
    Log::Info("autoplay: run end section=" + section_ + " result=" + (finished ? "finished" : "lost") +
              " why=" + why + " distance=" + Fixed(LevelController::distance, 1) + " time=" + Fixed(level->time, 1) +
              " fuel=" + Fixed(car ? car->fuelAmount : 0.0f, 2) +
              " coins=" + std::to_string(levelUIController->totalCoins) +
              " balance=" + std::to_string(CoinManager::Coins()));
}

}  // namespace hh
