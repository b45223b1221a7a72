/*
 * Carries one run of a stage from the car's setup to its result. Awake claims the shared instance
 * and calls Init, which wires the car before the camera, parallax, interface, music and texts;
 * StartTimer then starts a routine that adds up time until gameLost is set. GameLost and
 * SectionFinished both set that flag, so whichever comes first ends the run and the other returns
 * at once. A run that counts then stores its bests, and a finished one moves the progress on,
 * inside one group of writes.
 */
#include "flow/LevelController.h"

#include <cmath>

#include "camera/CameraFollow.h"
#include "camera/Parallax.h"
#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "flow/GameController.h"
#include "flow/RunRecorder.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Time.h"
#include "text/LevelTextController.h"
#include "ui/level/LevelUIController.h"
#include "vehicle/CarController.h"
#include "vehicle/CarLoader.h"
#include "vehicle/Gun.h"

namespace hh {

void LevelController::Awake() {
    // RunCar is claimed only when the instance claim succeeds, while Init runs either way.
    if (SingleInstance<LevelController>::Claim(this)) RunCar::Claim(this, AliveToken());
    Init();
}

void LevelController::OnDestroy() {
    SingleInstance<LevelController>::Release(this);
    RunCar::Release(this);
}

Vec2 LevelController::CarVelocity() const {
    return carController && carController->_rigidbody2D ? carController->_rigidbody2D->Velocity() : Vec2{};
}

float LevelController::CarArmor() const { return carController ? carController->armor : 1.0f; }

void LevelController::Init() {
    if (CarLoader* loader = CarLoader::Instance()) {
        if (GameObject* car = loader->GetCar()) {
            carController = car->GetComponent<CarController>();
            if (carController) {
                // The links to the run and the hints are set before SetCar, so they are in place
                // while it runs.
                carController->run = this;
                carController->hints = levelUIController;
                if (carController->gun) carController->gun->run = this;
                carController->SetCar();
                if (startPosition) carController->PlaceAt(startPosition->Position().XY());
            }
        }
    }
    if (camerafollow) {
        // The target is set before the camera's Init; without a car it is null.
        camerafollow->followed = carController ? &carController->GetTransform() : nullptr;
        camerafollow->Init();
    }
    if (parallax) parallax->Init();
    if (levelUIController) levelUIController->Init();
    if (levelMusicController) levelMusicController->Init();
    if (levelTextController) levelTextController->Init();
    // These names refer to static RunResults fields that outlive the scene, so without this reset
    // the last run's values would carry over, and a gameLost left true would stop the timer and
    // block both endings.
    distance = 0.0f;
    averageSpeed = 0.0f;
    zombiesHit = 0;
    zombieCoins = 0;
    gameLost = false;
    runCounts = !standInSection;
    if (standInSection) Log::Warn("this section is a stand-in: the run counts for no progress and pays no coins");
}

void LevelController::StartTimer() {
    // A second routine would add every frame's time twice.
    if (timerStarted_) return;
    timerStarted_ = true;
    StartRoutine(Timer());
}

Routine LevelController::Timer() {
    while (!gameLost) {
        time += Time::DeltaTime();
        co_await WaitForFrame{};
    }
}

void LevelController::GameLost() {
    if (gameLost) return;
    gameLost = true;
    if (carController) carController->StopCar();
    const float carX = carController ? carController->Object().GetTransform().Position().x : 0.0f;
    const float startX = startPosition ? startPosition->Position().x : 0.0f;
    // From start x 10 to car x 250 is 240 units; over 20 s that averages 12 units per second. A
    // run lost before the timer has moved gets speed 0 instead of a division by zero.
    distance = std::fabs(carX - startX);
    averageSpeed = time > 0.0f ? distance / time : 0.0f;
    if (!GameData::ShowTutorial() && runCounts) {
        auto bests = GameData::WriteTogether();
        SetBestResultData();
        if (recorder) recorder->RunEnded(false, distance, time);
    }
    // This call serves the tutorial and runs that do not count. For a counted run the recorder was
    // already told inside the group, and its End ignores the repeat.
    if (recorder) recorder->RunEnded(false, distance, time);
    carIndex = GameData::ActualCarIndex();
    Log::Info("run lost after " + std::to_string(distance) + " units in " + std::to_string(time) + " s");
    if (levelUIController) levelUIController->GameLostRC();
}

void LevelController::SectionFinished() {
    if (gameLost) return;
    gameLost = true;
    if (carController) carController->StopCar();
    // Read before ApplyProgression, which may select another car, so the results keep the car that
    // was driven.
    carIndex = GameData::ActualCarIndex();
    const float finishX = finishPosition ? finishPosition->Position().x : 0.0f;
    const float startX = startPosition ? startPosition->Position().x : 0.0f;
    distance = std::fabs(finishX - startX);
    averageSpeed = time > 0.0f ? distance / time : 0.0f;
    Log::Info("section finished in " + std::to_string(time) + " s");
    // A counted run is reported further down instead, so that its best-run offer falls inside the
    // group of writes.
    if (recorder && (GameData::ShowTutorial() || !runCounts)) recorder->RunEnded(true, distance, time);
    if (GameData::ShowTutorial()) {
        if (levelUIController) levelUIController->SectionFinishedRC(4.0f);
        return;
    }
    if (!runCounts) {
        if (levelUIController) levelUIController->SectionFinishedRC(1.0f);
        return;
    }
    {
        // Bests, stage, section, car and unlocked cars move on as one change of the save: a kill in the
        // middle must not leave the section moved back or a locked car selected.
        auto finished = GameData::WriteTogether();
        // Must come before ApplyProgression: the bests are filed under the current stage and
        // section, which that call moves on.
        SetBestResultData();
        if (recorder) recorder->RunEnded(true, distance, time);
        ApplyProgression();
    }
    // Checked after the progression, so the run that completes the game raises firstTimeFinish
    // there and not isLevelUp here.
    if (!GameData::IsGameFinished()) GameController::isLevelUp = true;
    if (levelUIController) levelUIController->SectionFinishedRC(1.0f);
}

// Stage 2 section 1 leads to section 2. Stage 2 section 3 unlocks and selects car 2 and opens
// stage 3 section 1. Stage 6 section 3 marks the game finished and leaves stage and section as
// they are. Once the game is finished, the current values are just written back.
void LevelController::ApplyProgression() {
    const int stage = GameData::ActualLevelId();
    const int section = GameData::ActualSectionId();
    if (GameData::IsGameFinished()) {
        GameData::SetActualSectionId(section);
        GameData::SetActualLevelId(stage);
    } else if (section == 1 || section == 2) {
        GameData::SetActualSectionId(section + 1);
        GameData::SetActualLevelId(stage);
    } else if (stage >= 1 && stage <= 5) {
        GameData::SetActualCarIndex(stage);
        GameData::UnlockCar(stage);
        GameData::SetActualSectionId(1);
        GameData::SetActualLevelId(stage + 1);
    } else {
        GameData::SetIfGameIsFinished(true);
        GameController::firstTimeFinish = true;
    }
}

void LevelController::SetBestResultData() {
    const int stage = GameData::ActualLevelId();
    const int section = GameData::ActualSectionId();
    // The best fields keep the values from before this run even when it beats them: with 9 stored
    // and 12 hit, 12 is saved while mostZombiesHit stays 9. An equal result writes nothing.
    bestDistance = GameData::GetBestDistance(stage, section);
    if (distance > bestDistance) GameData::SetBestDistance(distance, stage, section);
    bestAverageSpeed = GameData::GetBestAvgSpeed(stage, section);
    if (averageSpeed > bestAverageSpeed) GameData::SetBestAvgSpeed(averageSpeed, stage, section);
    mostZombiesHit = static_cast<int>(GameData::GetMostZombiesHit(stage, section));
    if (zombiesHit > mostZombiesHit) GameData::SetMostZombiesHit(zombiesHit, stage, section);
}

void LevelController::UpdateBulletCounter(int bullets) {
    if (levelUIController) levelUIController->UpdateBulletCounterText(bullets);
}
void LevelController::ShowNoFuelText() {
    if (levelUIController) levelUIController->ShowNoFuelText();
}
void LevelController::ShowNoTurboText() {
    if (levelUIController) levelUIController->ShowNoTurboText();
}
void LevelController::ShowTooSlowText() {
    if (levelUIController) levelUIController->ShowTooSlowText();
}
void LevelController::HideTooSlowText() {
    if (levelUIController) levelUIController->HideTooSlowTexT();
}

void LevelController::ResetRunResults() { RunResults::Reset(); }

}  // namespace hh
