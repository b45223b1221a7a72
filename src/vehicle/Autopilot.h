#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace hh {

class CarController;
class CarRun;
class DriverScreen;
class UIButton;

// The game's bot driver, for tests, the balance tool and demonstrations (--autopilot, --autoplay). It plays
// as a good, steady player: it presses the same buttons and sees only what a player sees (the car's speed
// and tilt, whether it stands on the ground, the road ahead). It holds the gas on the ground and lets go
// of it in the air, where the gas only burns fuel; levels the car for the landing; fires the turbo on
// climbs that slow it down; backs off and tries again when it is stuck; taps through the intro and the
// hint windows; and lets go of every control once the car can no longer move, so that the run ends by
// the slow rule. It writes one log line at the start and one at the end of every run.
class Autopilot : public Behaviour {
public:
    // Set by the app for every stage scene of the run.
    static inline bool enabledForRuns = false;
    // Also leave the result screen for the garage (the whole game is played, not one section).
    static inline bool leavesResultScreen = false;

    // Set by the scene builder: the interface it sees and presses, and the run it drives in.
    DriverScreen* screen = nullptr;
    const CarRun* run = nullptr;
    float reactionTime = 0.4f;        // seconds between a button showing up and the bot pressing it
    float startDelay = 0.5f;          // seconds before the first gas press
    float airLevelTolerance = 6.0f;   // degrees between the car and the road below it left alone in the air
    float landingLookAhead = 0.4f;    // seconds of flight ahead at which the road's slope is read
    float landingSlopeLimit = 30.0f;  // degrees: steeper landing slopes are met at this angle
    float wheelieLimit = 55.0f;       // degrees above the road corrected on the ground
    float diveLimit = 50.0f;          // degrees below the road corrected on the ground
    float launchSeconds = 1.5f;       // the turbo helps the engine this long off the line
    float turboClimbAngle = 3.0f;     // degrees of climb up to which the turbo runs at top speed
    float turboSpeedShare = 0.95f;    // share of the engine's top speed from which the turbo takes over
    float stuckSeconds = 1.5f;        // slow with the gas held on the ground this long: stuck
    float backOffSeconds = 0.7f;      // the gas let go this long before trying again (under the 2.5 s rule)
    int triesWhenStuck = 3;           // tries before the bot gives the run up
    float beachedAngle = 20.0f;       // degrees from the road within which a stuck car is rocked off

    void Update() override;       // the windows, each frame
    void FixedUpdate() override;  // the driving, each physics step

private:
    enum class Tilt { None, Left, Right };
    void PressWindows(float dt);
    bool Press(UIButton* button, float dt);
    void Drive(CarController& car);
    void SetTilt(Tilt tilt);
    void SetGas(bool held);
    void SetTurbo(bool held);
    // The tilt that brings the car toward the road's angle under its landing point.
    Tilt LevelFor(float angle, float roadAngle) const;
    float RoadAngleAhead(const CarController& car) const;
    void LogRunStart();
    void LogRunEnd();

    float waited_ = 0.0f;
    float pressWait_ = 0.0f;
    bool started_ = false;
    bool gasHeld_ = false;
    bool turboHeld_ = false;
    Tilt tilt_ = Tilt::None;
    float runTime_ = 0.0f;
    float stuckFor_ = 0.0f;
    float backOffFor_ = 0.0f;
    int tries_ = 0;
    bool gaveUp_ = false;
    bool endLogged_ = false;
    bool leftResult_ = false;
    std::string section_;  // "2-3", or "tutorial": the section of this run, read before it can move on
};

}  // namespace hh
