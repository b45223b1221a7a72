#pragma once

namespace hh {

// Every piece of the game's state that lives as long as the process rather than a scene: the save's
// fields in memory and its store link, the coin balance, the texts of the chosen language, the last
// run's results, the bootstrap's flags, the scene to load after a loading screen, the bot's switches,
// recording and replay, and (through EngineState) the engine's own. The single instances that live in
// a scene (the run controller, the garage and map controllers, the camera shake, the music controllers,
// the pooler, the car loader) go with their scene and need no reset.
class ProcessState {
public:
    // All of it back to how a fresh process starts: the game's start and every test's.
    static void ResetAll();
};

}  // namespace hh
