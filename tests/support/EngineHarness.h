#pragma once
#include <functional>
#include <string>
#include <vector>

#include "flow/ProcessState.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UIEventSystem.h"

namespace hh::test {

// A headless engine for behaviour tests, started as the game starts its own: every process-wide state
// back to a fresh start, a scene manager, the loop with physics, tweens and sound, fixed frame times,
// every layer pair colliding. Register scenes, load one, then step frames. At the end the scenes go
// first, as the game's do, then the state they leave behind.
class EngineHarness {
    Engine engine_{ProcessState::ResetAll};

public:
    EngineHarness() { Log::SetQuiet(true); }
    ~EngineHarness() {
        scenes.UnloadEverything();
        ProcessState::ResetAll();
    }

    // Runs the game's input pass every frame: the input service, the pointers on the widgets, the windows'
    // focus. What Next queues reaches the input at the start of the next frame, as device events would.
    void UseInput() {
        Input::Instance().Reset();
        FocusNavigator::Instance().Reset();
        loop.GetHooks().pollInput = [this] {
            Input& input = Input::Instance();
            input.BeginFrame();
            std::vector<std::function<void(Input&)>> now;
            now.swap(next_);
            for (auto& event : now) event(input);
            UIEventSystem::Instance().ProcessInput(input);
            FocusNavigator::Instance().ProcessInput(input, Time::UnscaledDeltaTime());
        };
    }
    void Next(std::function<void(Input&)> event) { next_.push_back(std::move(event)); }
    void Hold(Control c, bool down) {
        Next([c, down](Input& in) { in.InjectControl(c, down); });
    }
    // A control goes down for a frame and up again (two frames).
    void Press(Control c) {
        Hold(c, true);
        Frames(1);
        Hold(c, false);
        Frames(1);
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

    SceneManager& scenes = engine_.scenes;
    GameLoop& loop = engine_.loop;

private:
    std::vector<std::function<void(Input&)>> next_;
};

}  // namespace hh::test
