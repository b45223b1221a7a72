#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace {

// Rolling hills 400 units long, a point every half unit, and a grid of boxes dropped onto them.
std::unique_ptr<hh::Scene> BoxesOnHills(int boxes) {
    auto scene = std::make_unique<hh::Scene>("bench", 0);
    std::vector<hh::Vec2> points;
    for (float x = -200.0f; x <= 200.0f; x += 0.5f)
        points.push_back({x, 2.0f * std::sin(x * 0.15f) + std::sin(x * 0.6f)});
    scene->CreateObject("terrain").AddComponent<hh::EdgeCollider2D>().SetPoints(points);
    const int columns = 100;
    for (int i = 0; i < boxes; ++i) {
        hh::GameObject& box = scene->CreateObject("box", nullptr, false);
        box.GetTransform().SetPosition(hh::Vec2{-150.0f + 3.0f * (i % columns), 6.0f + 1.5f * (i / columns)});
        box.AddComponent<hh::Rigidbody2D>();
        box.AddComponent<hh::BoxCollider2D>();
        box.SetActive(true);
    }
    return scene;
}

// One fixed step while the boxes fall, land and settle; a fresh pile every few seconds of game time, so that
// the boxes are measured in motion rather than asleep.
void BM_PhysicsStep_1000BoxesOnChainTerrain(benchmark::State& state) {
    hh::Log::SetQuiet(true);
    constexpr int kStepsPerPile = 240;
    std::unique_ptr<hh::Scene> scene;
    int steps = kStepsPerPile;
    for (auto _ : state) {
        if (steps == kStepsPerPile) {
            state.PauseTiming();
            scene.reset();
            scene = BoxesOnHills(1000);
            steps = 0;
            state.ResumeTiming();
        }
        scene->Service<hh::PhysicsWorld2D>().Step(1.0f / 60.0f);
        ++steps;
    }
    state.counters["bodies"] = static_cast<double>(scene->Service<hh::PhysicsWorld2D>().BodyCount());
}
BENCHMARK(BM_PhysicsStep_1000BoxesOnChainTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace
