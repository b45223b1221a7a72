// One car driving a section with the bot driver, headless, at 60 steps a second: the time of one frame of
// the whole game logic (physics step, car, camera, interface, tweens), and the allocations it makes. The
// first section of stage 1, and the busiest (lvl_2_3: 15 zombies, 6 crate stacks, a boss).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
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

void CarDrives(benchmark::State& state, const std::string& section) {
    hh::Log::SetQuiet(true);
    hh::MemorySettingsStore store;
    hh::Engine engine(hh::ProcessState::ResetAll);
    hh::GameData::UseStore(store);
    hh::GameData::SetShowTutorial(false);
    hh::Autopilot::enabledForRuns = true;
    hh::PhysicsLayers::ApplyCollisionMatrix();  // after the engine's reset
    hh::SceneManager& scenes = engine.scenes;
    scenes.Register(section, [section](hh::Scene& s) { hh::BuildStageScene(s, section); });
    scenes.LoadSceneNow(section);
    hh::GameLoop& loop = engine.loop;
    loop.GetHooks().endOfFrame = nullptr;  // no sound: the game logic's own time
    long frames = 0;
    const long allocationsBefore = hh::bench::AllocationsSoFar();
    for (auto _ : state) {
        loop.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(hh::bench::AllocationsSoFar() - allocationsBefore) /
                                     static_cast<double>(frames);
    scenes.UnloadEverything();
    hh::ProcessState::ResetAll();
}
BENCHMARK_CAPTURE(CarDrives, StageOne, std::string("lvl_1_1"))->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CarDrives, Busiest, std::string("lvl_2_3"))->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
