/*
 * Runs whole frames through the engine harness and checks what the loop does in them: how many
 * fixed steps a frame gets, in which order behaviours and hooks are called, and what Time reports
 * meanwhile. Small behaviours count or write down their callbacks, and hooks add to the same
 * records. The tests then compare the records with counts or strings worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

struct StepCounter : Behaviour {
    int fixedSteps = 0;
    int frames = 0;
    float fixedSeconds = 0.0f;
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside FixedUpdate, DeltaTime must be the fixed step and not the frame's time; the sum
        // is later compared with steps / 60.
        fixedSeconds += Time::DeltaTime();
    }
    void Update() override { ++frames; }
};

TEST(GameLoop, PhysicsStepsFollowTheTimeScaleWhileTweensGetRealTime) {
    struct Case {
        float timeScale;
        float frameSeconds;
        int stepsInOneSecond;
    };
    // Steps follow scaled time: 0.15 x 60 gives 9 in a second. They do not follow the frame rate:
    // at 30 frames a second each frame takes about two, at 120 about every other frame takes one.
    for (Case c : {Case{1.0f, 1.0f / 60, 60}, Case{1.0f, 1.0f / 30, 60}, Case{0.0f, 1.0f / 60, 0},
                   Case{0.15f, 1.0f / 60, 9}, Case{1.0f, 1.0f / 120, 60}}) {
        test::EngineHarness engine;
        auto& counter = engine.EmptyScene().CreateObject("c").AddComponent<StepCounter>();
        float tweenSeconds = 0.0f;
        engine.loop.GetHooks().tweens = [&](float dt) { tweenSeconds += dt; };
        Time::SetTimeScale(c.timeScale);
        engine.Seconds(1.0f, c.frameSeconds);
        // One step of tolerance, since adding up float frame times can leave the last step just
        // short of due.
        EXPECT_NEAR(counter.fixedSteps, c.stepsInOneSecond, 1)
            << "scale " << c.timeScale << " frame " << c.frameSeconds;
        EXPECT_NEAR(counter.fixedSeconds, counter.fixedSteps / 60.0f, 1e-4f);
        EXPECT_NEAR(tweenSeconds, 1.0f, 1e-3f);
        EXPECT_EQ(counter.frames, static_cast<int>(1.0f / c.frameSeconds + 0.5f));
    }
}

TEST(GameLoop, ALongStallTakesAtMostAFewStepsAndTheStepIsSetPerProcess) {
    test::EngineHarness engine;
    Time::SetFixedDeltaTime(1.0f / 30.0f);
    auto& counter = engine.EmptyScene().CreateObject("c").AddComponent<StepCounter>();
    // Five seconds hold 150 steps of 1/30 s, but the frame may run no more than kMaxStepsPerFrame.
    engine.Frames(1, 5.0f);
    EXPECT_EQ(counter.fixedSteps, GameLoop::kMaxStepsPerFrame);
    // Thirty ordinary frames add exactly thirty steps, so the time cut off by the limit is dropped
    // and not caught up later.
    engine.Frames(30, 1.0f / 30.0f);
    EXPECT_EQ(counter.fixedSteps, GameLoop::kMaxStepsPerFrame + 30);
    EXPECT_FLOAT_EQ(counter.fixedSeconds, counter.fixedSteps / 30.0f);
}

TEST(GameLoop, HooksRunInFrameOrder) {
    test::EngineHarness engine;
    std::string order;
    struct Marker : Behaviour {
        std::string* order = nullptr;
        void FixedUpdate() override { *order += "F"; }
        void Update() override { *order += "U"; }
        void LateUpdate() override { *order += "L"; }
    };
    engine.EmptyScene().CreateObject("m").AddComponent<Marker>().order = &order;
    auto& hooks = engine.loop.GetHooks();
    hooks.pollInput = [&] { order += "i"; };
    hooks.physicsStep = [&](Scene& s) {
        // The hook is handed a scene; the mark is made just for the active one.
        if (&s == engine.scenes.ActiveScene()) order += "p";
    };
    hooks.tweens = [&](float) { order += "t"; };
    hooks.visibility = [&] { order += "v"; };
    hooks.render = [&] { order += "r"; };
    hooks.endOfFrame = [&](float) { order += "e"; };
    engine.Frames(1);
    // Input, FixedUpdate, then physics, Update, LateUpdate, tweens, visibility, render, end of
    // frame. Tweens thus see what LateUpdate did, and visibility sees what the tweens moved.
    EXPECT_EQ(order, "iFpULtvre");
}

TEST(GameLoop, EachHookKnowsWhereInTheFrameItIsAndANewSceneStartsItsStepsAfresh) {
    test::EngineHarness engine;
    struct Phases : Behaviour {
        std::string seen;
        void FixedUpdate() override { seen += "F" + std::to_string(Time::StepOfFrame()) + Name(Time::Phase()); }
        void Update() override { seen += Name(Time::Phase()); }
        void LateUpdate() override { seen += Name(Time::Phase()); }
        static std::string Name(FramePhase p) {
            return p == FramePhase::Input       ? "i"
                   : p == FramePhase::FixedStep ? "f"
                   : p == FramePhase::Update    ? "u"
                                                : "l";
        }
    };
    engine.scenes.Register("stage", [](Scene& s) { s.CreateObject("p").AddComponent<Phases>(); });
    std::string input;
    engine.loop.GetHooks().pollInput = [&input] { input += Phases::Name(Time::Phase()); };
    engine.scenes.LoadSceneNow("stage");
    // Looks the object up at each call, because loading the scene again replaces it and a kept
    // reference would dangle.
    auto seen = [&engine] { return engine.scenes.ActiveScene()->Find("p")->GetComponent<Phases>()->seen; };
    engine.Frames(1, 2.5f / 60.0f);  // two steps, half a step left over
    EXPECT_EQ(seen(), "F0fF1ful");
    EXPECT_EQ(input, "i");
    // The frame that loads the next scene leaves three quarters of a step; had they carried over, the new
    // scene's first frame of one and a half steps would take two.
    engine.scenes.LoadScene("stage");
    // The half step left over plus 1.25 makes 1.75, so one step runs in the old scene and 0.75
    // remains.
    engine.Frames(1, 1.25f / 60.0f);
    engine.Frames(1, 1.5f / 60.0f);
    EXPECT_EQ(seen(), "F0ful");
}

}  // namespace
}  // namespace hh
