#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/SingleInstance.h"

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
class LevelController : public Behaviour {
public:
    // Run results, shared by the whole process. A run start resets some; the rest keep the last run's values.
    static inline float distance = 0.0f;          // world units along x
    static inline float bestDistance = 0.0f;      // the stored best before this run
    static inline float averageSpeed = 0.0f;      // world units per second (the result screen rescales it)
    static inline float bestAverageSpeed = 0.0f;
    static inline int zombiesHit = 0;
    static inline int mostZombiesHit = 0;
    static inline int zombieCoins = 0;            // coins of the zombies hit in this run
    static inline bool gameLost = false;          // the run is over, lost or finished
    static inline float obstacleWeightsCoef = 1.0f;  // mass factor of crates and zombies, from the car set-up
    static inline int carIndex = 0;               // the car driven, recorded at the run end
    // False for a run on a stand-in section (its map could not be read): it records no bests, moves no
    // progress on and pays no coins.
    static inline bool runCounts = true;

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
    void StartTimer();
    void GameLost();
    void SectionFinished();
    void UpdateBulletCounter(int bullets);
    void ShowNoFuelText();
    void ShowNoTurboText();
    void ShowTooSlowText();
    void HideTooSlowText();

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
