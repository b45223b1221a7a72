#pragma once
#include <string>

#include "platform/AudioDevice.h"
#include "platform/GameLoop.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PhysicsWorld2D.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TweenService.h"

namespace hh::test {

// A headless engine for behaviour tests: a scene manager, the loop with physics, a fresh clock, fixed frame
// times, every layer pair colliding.
// Register scenes, load one, then step frames.
class EngineHarness {
public:
    EngineHarness() : loop(scenes) {
        Time::ResetForTests();
        Log::SetQuiet(true);
        SceneManager::SetCurrent(&scenes);
        Physics2D::ResetLayerCollisions();
        loop.GetHooks().physicsStep = [](Scene& s) { PhysicsWorld2D::StepScene(s); };
        TweenService::Instance().KillAll();
        loop.GetHooks().tweens = [](float realSeconds) { TweenService::Instance().Tick(realSeconds); };
        // Sounds on the null device keep time by the frames rendered.
        loop.GetHooks().endOfFrame = [](float realSeconds) { AudioDevice::Instance().RenderFrame(realSeconds); };
    }
    ~EngineHarness() {
        TweenService::Instance().KillAll();
        SceneManager::SetCurrent(nullptr);
    }

    // A scene with nothing in it, ready for a test to fill.
    Scene& EmptyScene(const std::string& name = "test") {
        if (!scenes.IsRegistered(name)) scenes.Register(name, [](Scene&) {});
        return scenes.LoadSceneNow(name);
    }
    void Frames(int count, float frameSeconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) loop.RunFrame(frameSeconds);
    }
    // Steps frames of the given length until the real-time clock has advanced by seconds.
    void Seconds(float seconds, float frameSeconds = 1.0f / 60.0f) {
        const int count = static_cast<int>(seconds / frameSeconds + 0.5f);
        Frames(count, frameSeconds);
    }

    SceneManager scenes;
    GameLoop loop;
};

}  // namespace hh::test
