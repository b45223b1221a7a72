#pragma once
#include "core/RunResults.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SingleInstance.h"
#include "vehicle/CarRun.h"
#include "world/RunCar.h"

namespace hh {

class CameraFollow;
class CarController;
class LevelMusicController;
class LevelTextController;
class LevelUIController;
class Parallax;
class RunRecorder;
class Transform;

// The run controller of a stage scene: builds and sets up the car, initialises the scene's parts in a
// fixed order, times the run from the first gas press and ends it as a loss or a finished section, with
// the best results and the progression to the next section, stage and car.
class LevelController : public Behaviour, public CarRun, public RunCar {
public:
    // The run results (core/RunResults) under the names the run controller is known by.
    static inline float& distance = RunResults::distance;
    static inline float& bestDistance = RunResults::bestDistance;
    static inline float& averageSpeed = RunResults::averageSpeed;
    static inline float& bestAverageSpeed = RunResults::bestAverageSpeed;
    static inline int& zombiesHit = RunResults::zombiesHit;
    static inline int& mostZombiesHit = RunResults::mostZombiesHit;
    static inline int& zombieCoins = RunResults::zombieCoins;
    static inline bool& gameLost = RunResults::gameLost;
    static inline float& obstacleWeightsCoef = RunResults::obstacleWeightsCoef;
    static inline int& carIndex = RunResults::carIndex;
    static inline bool& runCounts = RunResults::runCounts;

    static LevelController* Instance() { return SingleInstance<LevelController>::Get(); }

    // Set by the scene builder before the object wakes.
    CameraFollow* camerafollow = nullptr;
    LevelUIController* levelUIController = nullptr;
    LevelMusicController* levelMusicController = nullptr;
    Parallax* parallax = nullptr;
    LevelTextController* levelTextController = nullptr;
    Transform* startPosition = nullptr;
    Transform* finishPosition = nullptr;
    // The section is a flat stand-in for a map that could not be read.
    bool standInSection = false;
    RunRecorder* recorder = nullptr;  // told of the run's end

    CarController* carController = nullptr;  // made by Init
    float time = 0.0f;                       // seconds of game time since the first gas press
    bool TimerStarted() const { return timerStarted_; }

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void StartTimer() override;
    void GameLost() override;
    void SectionFinished();
    void UpdateBulletCounter(int bullets) override;
    void ShowNoFuelText() override;
    void ShowNoTurboText() override;
    void ShowTooSlowText() override;
    void HideTooSlowText() override;

    // What the car and its helpers read of the run.
    CarController* Car() const override { return carController; }
    float RunTime() const override { return timerStarted_ ? time : 0.0f; }
    const Transform* SectionStart() const override { return startPosition; }
    const Transform* SectionEnd() const override { return finishPosition; }
    // What the zombies and barrels read of the car.
    Vec2 CarVelocity() const override;
    float CarArmor() const override;

    // Compares the run with the stored bests of the current section and stores the better values.
    void SetBestResultData();
    // Moves the stage, section and car on after a finished section (see the progression table).
    static void ApplyProgression();
    // Every run result back to its process-start value (tests).
    static void ResetRunResults();

private:
    Routine Timer();
    bool timerStarted_ = false;
};

}  // namespace hh
