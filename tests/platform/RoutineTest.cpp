/*
 * Checks when coroutine-based routines take their steps: at the start, per frame, after game or
 * real seconds and at the end of a frame. It also covers stopping, resuming, switching the object
 * off and the order between behaviours. Small behaviours count or note their steps, and a test
 * starts them, advances the engine by frames or seconds and compares the record. Starting a
 * routine runs it up to its first wait at once, so expected counts include that step where the
 * routine steps before it waits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// Counts its steps; each routine kind waits in its own way between them.
class Stepper : public Behaviour {
public:
    int steps = 0;
    // Steps before its first wait, so starting it already counts one. The two routines with
    // seconds wait first and count nothing at the start.
    Routine EveryFrame() {
        while (true) {
            ++steps;
            co_await WaitForFrame{};
        }
    }
    Routine EverySecond() {
        while (true) {
            co_await WaitForSeconds{1.0f};
            ++steps;
        }
    }
    Routine EveryRealSecond() {
        while (true) {
            co_await WaitForSecondsRealtime{1.0f};
            ++steps;
        }
    }
    // Holds a reference across the wait, so the vector must live until the routine has run to its
    // end.
    Routine AtEndOfFrame(std::vector<int>& seen) {
        co_await WaitForEndOfFrame{};
        seen.push_back(steps);
    }
};

struct Fixture {
    test::EngineHarness engine;
    Stepper* stepper = nullptr;
    // The scene keeps the component; this pointer is just a way to reach it and is valid while the
    // engine lives.
    Fixture() { stepper = &engine.EmptyScene().CreateObject("stepper").AddComponent<Stepper>(); }
};

TEST(Routine, TheFirstStepRunsAtOnceThenOneStepAFrame) {
    Fixture f;
    f.stepper->StartRoutine(f.stepper->EveryFrame());
    EXPECT_EQ(f.stepper->steps, 1);
    f.engine.Frames(3);
    EXPECT_EQ(f.stepper->steps, 4);
}

TEST(Routine, StoppingKeepsItsPlaceAndStartingAgainResumesWithoutReplayingItsSetUp) {
    Fixture f;
    RoutineHandle seconds = f.stepper->StartRoutine(f.stepper->EverySecond());
    f.engine.Seconds(0.5f);
    f.stepper->StopRoutine(seconds);
    f.engine.Seconds(5.0f);
    EXPECT_EQ(f.stepper->steps, 0);
    EXPECT_FALSE(seconds->IsRunning());
    // It goes on after the wait it stopped in, at once, then waits its full second again.
    f.stepper->StartRoutine(seconds);
    // Resuming goes on after the interrupted wait, so the step comes at once and the half second
    // left is not served.
    EXPECT_EQ(f.stepper->steps, 1);
    f.engine.Seconds(0.9f);
    EXPECT_EQ(f.stepper->steps, 1);
    // 0.9 + 0.15 = 1.05 seconds since the resume, just past the new full wait.
    f.engine.Seconds(0.15f);
    EXPECT_EQ(f.stepper->steps, 2);
}

TEST(Routine, DeactivatingTheObjectEndsItsRoutinesForGood) {
    Fixture f;
    RoutineHandle frames = f.stepper->StartRoutine(f.stepper->EveryFrame());
    f.stepper->Object().SetActive(false);
    EXPECT_TRUE(frames->IsDone());
    f.stepper->Object().SetActive(true);
    // Starting a finished handle again does nothing: the count stays at the one step from the
    // first start.
    f.stepper->StartRoutine(frames);
    f.engine.Frames(3);
    EXPECT_EQ(f.stepper->steps, 1);
}

TEST(Routine, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    struct Case {
        float timeScale;
        int gameSteps;
    };
    for (Case c : {Case{1.0f, 3}, Case{0.0f, 0}, Case{0.5f, 1}}) {
        Fixture f;
        auto& real = f.engine.scenes.ActiveScene()->CreateObject("real").AddComponent<Stepper>();
        f.stepper->StartRoutine(f.stepper->EverySecond());
        real.StartRoutine(real.EveryRealSecond());
        Time::SetTimeScale(c.timeScale);
        // The extra 0.05 seconds keep rounding of frame times from losing the third step. At scale
        // 0.5 game time reaches 1.525 seconds, enough for one step, while the real-time routine
        // takes three in each case.
        f.engine.Seconds(3.05f);
        EXPECT_EQ(f.stepper->steps, c.gameSteps) << "time scale " << c.timeScale;
        EXPECT_EQ(real.steps, 3) << "time scale " << c.timeScale;
    }
}

TEST(Routine, EndOfFrameWaitsRunAfterTheFramesUpdates) {
    struct Counter : Behaviour {
        Stepper* stepper = nullptr;
        void Update() override { stepper->steps += 10; }
    };
    Fixture f;
    f.stepper->Object().AddComponent<Counter>().stepper = f.stepper;
    std::vector<int> seen;
    f.stepper->StartRoutine(f.stepper->AtEndOfFrame(seen));
    EXPECT_TRUE(seen.empty());
    f.engine.Frames(1);
    // The value 10 shows that the frame's Update had already run when the routine went on;
    // resuming earlier would have recorded 0.
    EXPECT_EQ(seen, std::vector<int>{10});
}

// Notes its name at each step of a routine of a few frames.
class Teller : public Behaviour {
public:
    Teller(std::vector<char>& said, char name) : said_(said), name_(name) {}
    Routine ForFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            said_.push_back(name_);
            co_await WaitForFrame{};
        }
    }

private:
    std::vector<char>& said_;
    char name_;
};

TEST(Routine, BehavioursStepInTheOrderOfTheSceneAndCanStartAgainAfterTheirRoutinesEnd) {
    // Declared before the engine and so destroyed after it, since the behaviours keep a reference
    // to it.
    std::vector<char> said;
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    auto& a = scene.CreateObject("a").AddComponent<Teller>(said, 'a');
    auto& b = scene.CreateObject("b").AddComponent<Teller>(said, 'b');
    b.StartRoutine(b.ForFrames(3));  // started first, stepped second: the scene's order holds
    a.StartRoutine(a.ForFrames(2));
    engine.Frames(3);
    // The starts give "b", "a" at once. The first frame steps in scene order and adds "a", "b"; in
    // the second, a has run out and b adds its third.
    EXPECT_EQ(said, (std::vector<char>{'b', 'a', 'a', 'b', 'b'}));
    said.clear();
    engine.Frames(2);  // both are done; a starts again and runs as before
    a.StartRoutine(a.ForFrames(2));
    engine.Frames(2);
    EXPECT_EQ(said, (std::vector<char>{'a', 'a'}));
}

}  // namespace
}  // namespace hh
