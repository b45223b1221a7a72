#pragma once
#include "platform/Behaviour.h"

namespace hh {

class LevelUIController;

// A bot driver for tests, benchmarks and demonstrations (--autopilot): it presses the same buttons a player
// would. It holds the gas, tilts against the body's angle in the air (and against a wheelie or a nose dive
// on the ground), and fires the turbo on the flat while it has some.
class Autopilot : public Behaviour {
public:
    // Set by the app for every stage scene of the run.
    static inline bool enabledForRuns = false;

    LevelUIController* levelUIController = nullptr;
    float startDelay = 0.5f;        // seconds before the first gas press
    float airLevelTolerance = 8.0f; // degrees of tilt left alone in the air
    float groundTiltLimit = 30.0f;  // degrees of wheelie or dive corrected on the ground
    float turboSlopeLimit = 6.0f;   // the turbo fires only on ground flatter than this, degrees

    void FixedUpdate() override;

private:
    enum class Tilt { None, Left, Right };
    void SetTilt(Tilt tilt);
    float waited_ = 0.0f;
    bool started_ = false;
    bool gasHeld_ = false;
    bool turboHeld_ = false;
    Tilt tilt_ = Tilt::None;
};

}  // namespace hh
