#include "platform/engine/Engine.h"

#include "platform/audio/AudioDevice.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/tween/TweenService.h"

namespace hh {

Engine::Engine(void (*resetState)()) : loop(scenes) {
    if (resetState) resetState();
    SceneManager::SetCurrent(&scenes);
    scenes.OnSceneEnding([](Scene& scene) { TweenService::Instance().KillScene(scene); });
    GameLoop::Hooks& hooks = loop.GetHooks();
    hooks.physicsStep = [](Scene& scene) { PhysicsWorld2D::StepScene(scene); };
    hooks.tweens = [](float realSeconds) { TweenService::Instance().Tick(realSeconds); };
    // On the null device sounds keep time by the frames rendered.
    hooks.endOfFrame = [](float realSeconds) { AudioDevice::Instance().RenderFrame(realSeconds); };
}

Engine::~Engine() {
    // Scenes unloaded by the owner before this have ended their tweens; any left must not outlive the run.
    TweenService::Instance().KillAll();
    if (SceneManager::Current() == &scenes) SceneManager::SetCurrent(nullptr);
}

}  // namespace hh
