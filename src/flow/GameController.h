#pragma once
#include <string>

#include "core/ProgressNews.h"
#include "platform/scene/Behaviour.h"

namespace hh {

// The bootstrap behaviour. The first one survives every scene change; every one, when created, reloads the
// progress and the coin balance from the save, so a scene that holds one always starts from what is stored.
class GameController : public Behaviour {
public:
    static inline bool created = false;
    // What the last finished section moved on (core/ProgressNews), for the map.
    static inline bool& isLevelUp = ProgressNews::isLevelUp;
    static inline bool& firstTimeFinish = ProgressNews::firstTimeFinish;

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
