#pragma once
#include <functional>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace hh {

// Runs one frame of the game in a fixed order:
//   input, pending starts, fixed steps (scaled time: FixedUpdate, physics, starts of objects made in the
//   step), Update, routines, LateUpdate, tweens (real time), visibility, render, end-of-frame routines,
//   freeing destroyed objects, then scene loads and unloads asked for during the frame.
// Time::Phase says where in the frame the loop is (a recorded run notes its controls by it). A frame that
// builds a scene leaves no part of a physics step over for it: a new scene's steps start with its frames.
// The engine services plug in through the hooks, so the loop itself needs no window and no physics.
class GameLoop {
public:
    struct Hooks {
        std::function<void()> pollInput;
        std::function<void(Scene&)> physicsStep;  // one fixed step of that scene's world
        std::function<void(float realSeconds)> tweens;
        std::function<void()> visibility;
        std::function<void()> render;
        std::function<void(float realSeconds)> endOfFrame;  // recording, screenshots
    };

    // At most this many physics steps in one frame, so that a long stall does not snowball.
    static constexpr int kMaxStepsPerFrame = 8;

    explicit GameLoop(SceneManager& scenes) : scenes_(scenes) {}

    Hooks& GetHooks() { return hooks_; }
    // Runs one frame that lasted realSeconds of wall-clock (or headless) time.
    void RunFrame(float realSeconds);
    // Physics steps taken in the last frame.
    int StepsLastFrame() const { return stepsLastFrame_; }

private:
    template <class Fn>
    void ForEachScene(Fn&& fn);

    SceneManager& scenes_;
    Hooks hooks_;
    float accumulator_ = 0.0f;
    std::vector<Scene*> passScenes_;  // the scenes of the pass running now, kept from pass to pass
    int stepsLastFrame_ = 0;
};

}  // namespace hh
