#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// A one-second ramp of `value`, linked to its owner, that says when it completes.
void Ramp(float& value, std::weak_ptr<bool> owner, bool& completed) {
    TweenService::Instance()
        .FromTo(0.0f, 1.0f, 1.0f, [&value](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLink(std::move(owner))
        .OnComplete([&completed] { completed = true; });
}

// How the play of a stage can end, and whether its tweens still move in the frame that asked for it.
TEST(TweenLifetime, AScenesTweensEndWithItAndTheKeptObjectsTweensRunOn) {
    struct Case {
        const char* name;
        std::function<void(test::EngineHarness&, Scene&)> end;
        bool movesInThatFrame;  // a load lets the scene play out its frame; a restart stops it at once
    } cases[] = {
        {"restart", [](test::EngineHarness& e, Scene&) { e.scenes.ReloadActiveScene(); }, false},
        {"another scene", [](test::EngineHarness& e, Scene&) { e.scenes.LoadScene("menu"); }, true},
        {"the scene's own kill", [](test::EngineHarness&, Scene& s) { TweenService::Instance().KillScene(s); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::EngineHarness engine;
        engine.scenes.Register("menu", [](Scene&) {});
        Scene& stage = engine.EmptyScene("stage");
        GameObject& panel = stage.CreateObject("panel");
        Behaviour& counter = panel.AddComponent<Behaviour>();
        GameObject& kept = stage.CreateObject("kept");
        kept.SetKeepAlive();
        float byObject = 0.0f, byComponent = 0.0f, byKept = 0.0f;
        bool objectDone = false, componentDone = false, keptDone = false;
        Ramp(byObject, panel.AliveToken(), objectDone);
        Ramp(byComponent, counter.AliveToken(), componentDone);
        Ramp(byKept, kept.AliveToken(), keptDone);
        engine.Seconds(0.5f);
        const float before = byObject;

        c.end(engine, stage);
        engine.Frames(1);
        EXPECT_EQ(byObject > before, c.movesInThatFrame);
        engine.Seconds(1.0f);
        EXPECT_LT(byObject, 1.0f);
        EXPECT_LT(byComponent, 1.0f);
        EXPECT_FALSE(objectDone || componentDone);  // ended quietly, not completed
        EXPECT_TRUE(keptDone);
        EXPECT_EQ(TweenService::Instance().ActiveCount(), 0);
    }
}

// A pause window holds its stage's tweens while it is open; what lives on outside the stage runs on.
TEST(TweenLifetime, PausingAScenesTweensHoldsOnlyThoseOfThatScene) {
    test::EngineHarness engine;
    Scene& stage = engine.EmptyScene("stage");
    GameObject& panel = stage.CreateObject("panel");
    GameObject& kept = stage.CreateObject("kept");
    kept.SetKeepAlive();
    float inStage = 0.0f, outside = 0.0f;
    bool stageDone = false, outsideDone = false;
    Ramp(inStage, panel.AliveToken(), stageDone);
    Ramp(outside, kept.AliveToken(), outsideDone);
    engine.Seconds(0.25f);
    TweenService::Instance().PauseScene(stage);
    const float held = inStage;
    engine.Seconds(1.0f);
    EXPECT_EQ(inStage, held);
    EXPECT_TRUE(outsideDone);
    TweenService::Instance().PlayScene(stage);
    engine.Seconds(1.0f);
    EXPECT_TRUE(stageDone);
}

// Between its owner's end and the next tick a tween is already over: asking about it says so, and
// completing every tween does not reach into the freed object.
TEST(TweenLifetime, ATweenIsOverAsSoonAsItsOwnerIsDestroyed) {
    test::EngineHarness engine;
    Scene& scene = engine.EmptyScene();
    GameObject& owner = scene.CreateObject("owner");
    float value = 0.0f;
    bool completed = false;
    Ramp(value, owner.AliveToken(), completed);
    engine.Seconds(0.5f);
    scene.DestroyImmediate(owner);
    EXPECT_EQ(TweenService::Instance().ActiveCount(), 0);
    EXPECT_EQ(TweenService::Instance().KillAll(true), 0);
    EXPECT_FALSE(completed);
    EXPECT_LT(value, 1.0f);
}

}  // namespace
}  // namespace hh
