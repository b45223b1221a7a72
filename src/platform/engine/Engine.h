#pragma once
#include "platform/scene/GameLoop.h"
#include "platform/scene/SceneManager.h"

namespace hh {

// The engine of one run of the game, or of one test: process-wide state put back to a fresh start, the
// scene manager made the current one, and the loop's physics, tweens and sound wired. Tweens end with
// their scene: when it restarts or unloads. The game adds its window, input and drawing to the loop's
// hooks; the test harness its scripted input.
class Engine {
public:
    // `resetState` puts the process-wide state back: the game passes its own reset, which includes the
    // engine's (EngineState::ResetAll).
    explicit Engine(void (*resetState)());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SceneManager scenes;
    GameLoop loop;
};

}  // namespace hh
