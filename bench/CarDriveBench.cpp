// One car driving the first section of stage 1 with the bot driver, headless, at 60 steps a second:
// the time of one frame of the whole game logic (physics step, car, camera, interface, tweens).
#include <benchmark/benchmark.h>

#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "flow/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/GameLoop.h"
#include "platform/os/Log.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "vehicle/Autopilot.h"

namespace {

void CarDrivesStageOne(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    hh::MemorySettingsStore store;
    hh::Engine engine(hh::ProcessState::ResetAll);
    hh::GameData::UseStore(store);
    hh::GameData::SetShowTutorial(false);
    hh::Autopilot::enabledForRuns = true;
    hh::SceneManager& scenes = engine.scenes;
    scenes.Register("lvl_1_1", [](hh::Scene& s) { hh::BuildStageScene(s, "lvl_1_1"); });
    scenes.LoadSceneNow("lvl_1_1");
    hh::GameLoop& loop = engine.loop;
    loop.GetHooks().endOfFrame = nullptr;  // no sound: the game logic's own time
    long frames = 0;
    for (auto _ : state) {
        loop.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    scenes.UnloadEverything();
    hh::ProcessState::ResetAll();
}
BENCHMARK(CarDrivesStageOne)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
