/*
 * Checks how scenes are loaded, replaced, added, reloaded and unloaded, and what survives the
 * change. The fixture registers a few tiny scenes by name with functions that fill them. Requests
 * made through LoadScene or LoadSceneAsync take effect while frames run, so a test asks, steps the
 * engine and then looks at the active scene; LoadSceneNow is used for the starting scene because
 * it needs no frame. Asynchronous requests return an operation that carries progress, completion
 * and permission to activate.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SingleInstance.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

struct Controller : Behaviour {
    // Claims the instance as soon as the component is added; the tests read it back without
    // running a frame in between.
    void Awake() override { SingleInstance<Controller>::Claim(this); }
};

struct ScenesFixture {
    test::EngineHarness engine;
    ScenesFixture() {
        // The order of registration gives the build index: splash 0, menu 1, lvl_1_1 2. The names
        // are literals, so the pointer captured by each function stays valid after the loop.
        for (const char* name : {"splash", "menu", "lvl_1_1"})
            engine.scenes.Register(name, [name](Scene& s) { s.CreateObject(std::string("root of ") + name); });
        engine.scenes.Register(
            "loading", [](Scene& s) { s.CreateObject("bar"); }, [](std::atomic<float>& progress) { progress = 0.5f; });
    }
    // Steps frames until the operation is done, at most limit frames; returns the frames taken. Between
    // frames it waits for the preparing thread, so a busy machine cannot make the frames run out first.
    int FramesUntilDone(const AsyncOperation& op, int limit = 600) {
        int frames = 0;
        // The limit turns a load that never finishes into a failed expectation instead of an
        // endless loop.
        while (!op.IsDone() && frames < limit) {
            engine.Frames(1);
            ++frames;
            if (!op.IsDone()) op.WaitUntilPrepared();
        }
        return frames;
    }
};

TEST(SceneManager, ASingleLoadReplacesTheScenesAtTheEndOfTheFrame) {
    ScenesFixture f;
    f.engine.scenes.LoadSceneNow("splash");
    f.engine.scenes.LoadScene("menu");
    // The request alone changes nothing, so code running later in the same frame still finds the
    // old scene.
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "splash");
    f.engine.Frames(1);
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "menu");
    EXPECT_EQ(f.engine.scenes.ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(f.engine.scenes.GetScene("splash"), nullptr);
}

TEST(SceneManager, AHeldBackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
    ScenesFixture f;
    f.engine.scenes.LoadSceneNow("menu");
    auto op = f.engine.scenes.LoadSceneAsync("lvl_1_1");
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 20; ++i) f.engine.Frames(1);
    // Twenty frames are far more than this load needs, so the 0.9 is the hold itself and not a
    // slow load. Once allowed, one frame is enough to finish.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "menu");
    op->SetAllowSceneActivation(true);
    f.engine.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "lvl_1_1");
}

TEST(SceneManager, AdditiveLoadsKeepTheActiveSceneAndUnloadRemovesThem) {
    ScenesFixture f;
    f.engine.scenes.LoadSceneNow("menu");
    auto op = f.engine.scenes.LoadSceneAsync("loading", LoadSceneMode::Additive);
    EXPECT_LT(op->Progress(), 0.9f + 1e-6f);
    EXPECT_GE(f.FramesUntilDone(*op), 1);  // never done in the frame that asked for it
    // An assertion, because the unload below makes sense only if the scene has really been added.
    ASSERT_NE(f.engine.scenes.GetScene("loading"), nullptr);
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "menu");
    auto unload = f.engine.scenes.UnloadSceneAsync("loading");
    f.FramesUntilDone(*unload);
    EXPECT_EQ(f.engine.scenes.GetScene("loading"), nullptr);
    EXPECT_NE(f.engine.scenes.GetScene("menu"), nullptr);
}

TEST(SceneManager, ReloadingBuildsTheActiveSceneAfreshByItsIndex) {
    ScenesFixture f;
    Scene& first = f.engine.scenes.LoadSceneNow("lvl_1_1");
    // Added by hand and not by the registered function, so it must be missing after the reload.
    // The reference "first" belongs to the replaced scene and must not be used after the next
    // frame.
    first.CreateObject("debris");
    f.engine.scenes.ReloadActiveScene();
    f.engine.Frames(1);
    Scene* again = f.engine.scenes.ActiveScene();
    EXPECT_EQ(again->Name(), "lvl_1_1");
    EXPECT_EQ(again->Find("debris"), nullptr);
    EXPECT_NE(again->Find("root of lvl_1_1"), nullptr);
}

TEST(SceneManager, KeepAliveObjectsSurviveAndSingleInstancesOfUnloadedScenesCountAsNone) {
    ScenesFixture f;
    Scene& menu = f.engine.scenes.LoadSceneNow("menu");
    GameObject& bootstrap = menu.CreateObject("GameController");
    // Keeps the object when its scene is replaced; it is found in the keep-alive scene afterwards.
    bootstrap.SetKeepAlive();
    auto& controller = menu.CreateObject("controller").AddComponent<Controller>();
    EXPECT_EQ(SingleInstance<Controller>::Get(), &controller);
    // A second one while the first lives does not take over.
    auto& second = menu.CreateObject("second").AddComponent<Controller>();
    EXPECT_EQ(SingleInstance<Controller>::Get(), &controller);
    (void)second;

    f.engine.scenes.LoadScene("lvl_1_1");
    f.engine.Frames(1);
    // Both controllers went with the menu. The instance reads as null instead of pointing to a
    // destroyed object, and the second one's refused claim is not revived. This leaves the place
    // free for the next controller.
    EXPECT_EQ(SingleInstance<Controller>::Get(), nullptr);
    EXPECT_NE(f.engine.scenes.KeepAliveScene().Find("GameController"), nullptr);
    auto& next = f.engine.scenes.ActiveScene()->CreateObject("controller").AddComponent<Controller>();
    EXPECT_EQ(SingleInstance<Controller>::Get(), &next);
}

TEST(SceneManager, AnUnknownSceneIsReportedAndNothingChanges) {
    ScenesFixture f;
    f.engine.scenes.LoadSceneNow("menu");
    auto op = f.engine.scenes.LoadSceneAsync("lvl_9_9");
    // The caller still gets an operation, already done, so a loop that waits for it ends at once.
    EXPECT_TRUE(op->IsDone());
    f.engine.Frames(1);
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "menu");
}

}  // namespace
}  // namespace hh
