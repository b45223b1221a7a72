// The quick retry: the wall time from the retry key to the frame in which the gas moves the new run's car,
// on the first section of stage 1, headless (no drawing, no waiting for the screen). A windowed game adds
// about one frame time per frame counted ("frames").
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "core/PhysicsLayers.h"
#include "flow/LevelController.h"
#include "flow/ProcessState.h"
#include "platform/engine/Engine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/scene/GameLoop.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIEventSystem.h"
#include "vehicle/CarController.h"

namespace {

void RetryKeyToControlOfTheCar(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    hh::MemorySettingsStore store;
    hh::Engine engine(hh::ProcessState::ResetAll);
    hh::GameData::UseStore(store);
    hh::GameData::SetShowTutorial(false);
    hh::PhysicsLayers::ApplyCollisionMatrix();  // after the engine's reset
    hh::SceneManager& scenes = engine.scenes;
    scenes.Register("lvl_1_1", [](hh::Scene& s) { hh::BuildStageScene(s, "lvl_1_1"); });
    hh::Input& input = hh::Input::Instance();
    hh::GameLoop& loop = engine.loop;
    loop.GetHooks().endOfFrame = nullptr;  // no sound: the retry's own time
    // Presses for the next frame, given to the input after it begins the frame, as the event reader does.
    std::vector<std::pair<hh::Control, bool>> next;
    loop.GetHooks().pollInput = [&input, &next] {
        input.BeginFrame();
        for (auto [control, down] : next) input.InjectControl(control, down);
        next.clear();
        hh::UIEventSystem::Instance().ProcessInput(input);
        hh::FocusNavigator::Instance().ProcessInput(input, hh::Time::UnscaledDeltaTime());
    };
    scenes.LoadSceneNow("lvl_1_1");
    for (int i = 0; i < 120; ++i) loop.RunFrame(1.0f / 60.0f);

    long frames = 0;
    for (auto _ : state) {
        const hh::LevelController* before = hh::LevelController::Instance();
        const auto start = std::chrono::steady_clock::now();
        next = {{hh::Control::Retry, true}};
        loop.RunFrame(1.0f / 60.0f);
        next = {{hh::Control::Retry, false}};
        // The gas is pressed afresh every other frame until the new car takes it.
        for (int i = 0;; ++i) {
            next.push_back({hh::Control::Gas, i % 2 == 0});
            loop.RunFrame(1.0f / 60.0f);
            ++frames;
            const hh::LevelController* level = hh::LevelController::Instance();
            if (level && level != before && level->carController && !level->carController->firstStart) break;
            if (i > 600) {
                state.SkipWithError("the restarted car never took the gas");
                break;
            }
        }
        next = {{hh::Control::Gas, false}};
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        for (int i = 0; i < 30; ++i) loop.RunFrame(1.0f / 60.0f);
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    scenes.UnloadEverything();
    hh::ProcessState::ResetAll();
}
BENCHMARK(RetryKeyToControlOfTheCar)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
