// Unloading a scene of n objects, each with a behaviour, as a stage of a few thousand objects is unloaded
// on the way back to the garage. The time should grow with n, not with its square.
#include <benchmark/benchmark.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

class Idle : public Behaviour {};

void SceneUnload(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>("bench", 0);
        // Groups of a root and 15 children, each object with two behaviours, like a stage's pools.
        GameObject* root = nullptr;
        for (int i = 0; i < count; ++i) {
            GameObject& o = scene->CreateObject("object", i % 16 == 0 ? nullptr : root);
            if (i % 16 == 0) root = &o;
            o.AddComponent<Idle>();
            o.AddComponent<Idle>();
        }
        state.ResumeTiming();
        scene.reset();
    }
    state.SetComplexityN(count);
}
BENCHMARK(SceneUnload)->RangeMultiplier(4)->Range(256, 4096)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hh
