/*
 * Builds one scene of sprites and particle bursts, then times whole frames over it: the clock
 * advances, visibility is updated, the scene is rendered and the device ends the frame. Both
 * variants run the same loop and differ only in whether an off-screen target was created first.
 * The device and the screen size are shared by the process, so they are shut down and restored at
 * the end.
 */
#include <benchmark/benchmark.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/math/Random.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/os/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Time.h"

namespace hh {
namespace {

// A stage-sized view with 2,000 sprites and 5,000 live particles at 1280x720. With rasterise set, drawn by
// the software renderer; without, only the per-frame work of the engine (simulation, visibility, sorting,
// batching) is timed, which is what a GPU-backed window adds to its own drawing.
void BM_RenderFrame(benchmark::State& state) {
    const bool rasterise = state.range(0) != 0;
    RenderDevice& device = RenderDevice::Instance();
    // Leaves before the screen size, clock or random seed is touched, so a skipped run has nothing
    // to restore.
    if (rasterise && !device.CreateOffscreen(1280, 720)) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    Screen::SetSize(1280, 720);
    Time::Reset();
    // The fixed seed gives both variants the same sprite layout, so their times can be compared.
    Random::Seed(42);
    SceneManager scenes;
    scenes.Register("bench", [](Scene&) {});
    Scene& scene = scenes.LoadSceneNow("bench");
    scene.CreateObject("camera").AddComponent<Camera>().SetOrthographicSize(11);

    std::vector<unsigned char> pixels(64 * 64 * 4, 200);
    TexturePtr texture = device.CreateTexture(64, 64, pixels);
    SpritePtr sprite = Sprite::FromTexture(texture, 64);
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = scene.CreateObject("sprite");
        o.GetTransform().SetPosition(
            Vec3{Random::Range(-19.0f, 19.0f), Random::Range(-11.0f, 11.0f), Random::Range(0.0f, 5.0f)});
        o.GetTransform().SetRotation(Random::Range(0.0f, 360.0f));
        // Cycles through orders 0 to 6, so sprites made one after another land in different layers
        // and sorting has work to do.
        o.AddComponent<SpriteRenderer>(sprite).SetOrderInLayer(i % 7);
    }
    ParticleSystem::Settings fx;
    // No steady emission: a single burst of 500 in each of ten systems gives the 5,000 particles.
    // A lifetime of 100 seconds is 6,000 frames of 1/60, which keeps the load steady while frames
    // are timed.
    fx.rateOverTime = 0;
    fx.bursts = {{0.0f, 500}};
    fx.maxParticles = 500;
    fx.startLifetime = {100.0f};
    fx.duration = 100.0f;
    fx.shape = ParticleSystem::Shape::Circle;
    fx.radius = 4.0f;
    fx.startSpeed = {0.0f, 0.5f};
    for (int i = 0; i < 10; ++i) {
        GameObject& o = scene.CreateObject("fx");
        o.GetTransform().SetPosition(Vec2{-15.0f + 3.3f * i, 0.0f});
        o.AddComponent<ParticleSystem>(fx).Simulate(0.0f);
    }

    for (auto _ : state) {
        Time::BeginFrame(1.0f / 60);
        RenderWorld::UpdateVisibility();
        RenderWorld::RenderFrame(scenes, device);
        device.EndFrame();
    }
    // Taken before Shutdown, and set once after the loop, so it describes a single frame rather
    // than a sum.
    state.counters["draw_calls"] = device.DrawCallsThisFrame();
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}
BENCHMARK(BM_RenderFrame)->ArgName("rasterise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hh
