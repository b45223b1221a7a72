#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace hh {

// The bootstrap behaviour. The first one survives every scene change; every one, when created, reloads the
// progress and the coin balance from the save, so a scene that holds one always starts from what is stored.
class GameController : public Behaviour {
public:
    static inline bool created = false;
    // The last finished section moved the stage or section on; the map animates the route and clears it.
    static inline bool isLevelUp = false;
    // The last section of the last stage was just finished for the first time; the map plays its final
    // animation once and clears it.
    static inline bool firstTimeFinish = false;

    void Awake() override;

    // The garage's play button: opens the current stage section (or the tutorial stage) through the
    // garage-to-stage loading scene.
    static void PlayGame();
    // The scene PlayGame opens: "lvl_<stage>_<section>", or "lvl_tutorial" while the tutorial is on.
    static std::string CurrentStageSceneName();
    // Process start state (tests).
    static void ResetFlags();
};

}  // namespace hh
