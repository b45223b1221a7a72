/*
 * Runs the loading scene and the splash scene on the engine harness and checks when each hands
 * over to the next scene, and which frame rate the splash chooses for a given memory size. The
 * loader test builds its own canvas, while the splash test uses the game's scene builder and steps
 * it frame by frame. The target scene, time scale, frame rate and save store are set through
 * static calls and fields, so each test sets what it needs before the code under test starts.
 */
#include "flow/SceneLoader.h"

#include <gtest/gtest.h>

#include "content/FlowScenes.h"
#include "core/GameData.h"
#include "flow/SceneController.h"
#include "flow/ProcessState.h"
#include "flow/SplashLoader.h"
#include "platform/os/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIImage.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

TEST(SceneLoader, FillsTheBarFadesAndHandsOverToTheTarget) {
    test::EngineHarness engine;
    engine.scenes.Register("menuToGameLoadingScene", [](Scene&) {});
    engine.scenes.Register("lvl_4_2", [](Scene& s) { s.CreateObject("stage"); });
    Scene& loading = engine.scenes.LoadSceneNow("menuToGameLoadingScene");
    // Kept inactive until the bar, the overlay and the target are set, since the loader starts
    // with its canvas.
    GameObject& canvas = loading.CreateObject("canvas", nullptr, false);
    auto& bar = loading.CreateObject("bar", &canvas).AddComponent<UIImage>();
    auto& overlay = loading.CreateObject("overlay", &canvas).AddComponent<UIImage>();
    overlay.SetAlpha(1.0f);
    auto& loader = canvas.AddComponent<SceneLoader>();
    loader.progressBar = &bar;
    loader.fadeOverlay = &overlay;
    // The target travels through this static field; the loader's own sceneToLoad is checked
    // against it below.
    SceneController::sceneToLoad = "lvl_4_2";
    Time::SetTimeScale(0.0f);  // left behind by a paused run
    canvas.SetActive(true);

    // Long enough for the load to fill the bar, but too short for the handover: the loading scene
    // must still be active.
    engine.Frames(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(loader.sceneToLoad, "lvl_4_2");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);  // a held load stops at 0.9; the bar jumps to full
    EXPECT_EQ(engine.scenes.ActiveScene()->Name(), "menuToGameLoadingScene");
    engine.Seconds(0.2f);
    EXPECT_LT(overlay.Alpha(), 0.2f);  // faded in while loading
    engine.Seconds(0.7f);
    ASSERT_NE(engine.scenes.ActiveScene(), nullptr);
    EXPECT_EQ(engine.scenes.ActiveScene()->Name(), "lvl_4_2");
}

TEST(SplashLoader, ThreeAndAHalfGigabytesGiveSixtyFramesAndSteps) {
    struct Case {
        int megabytes;
        int fps;
    };
    // 3500 is the lowest size that gives 60 and 3499 the highest that gives 30, so a changed
    // comparison fails here.
    for (Case c : {Case{3500, 60}, Case{3499, 30}, Case{16000, 60}}) {
        ProcessState::ResetAll();
        Device::OverrideSystemMemoryMB(c.megabytes);
        SplashLoader::ChooseFrameRate();
        EXPECT_EQ(Time::TargetFrameRate(), c.fps) << c.megabytes;
        // The physics step follows the frame rate: 1/60 of a second at 60, 1/30 at 30.
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 1.0f / c.fps) << c.megabytes;
    }
    // The last case must not leave its memory size and frame rate to later tests.
    ProcessState::ResetAll();
}

TEST(SplashLoader, AnyPressSkipsTheLogoOnceItHasShownForAMoment) {
    struct Case {
        float pressAt;    // seconds after start; negative: no press
        float menuBy;     // the garage is there by then
        float notBefore;  // and not before
    };
    // The press at 1.0 comes too early and changes nothing, so its bounds equal those without a
    // press. The one at 3.0 skips the rest, and the menu follows within 1.2 seconds.
    for (Case c : {Case{1.0f, 6.8f, 5.5f}, Case{3.0f, 4.2f, 3.0f}, Case{-1.0f, 6.8f, 5.5f}}) {
        test::EngineHarness engine;
        MemorySettingsStore store;
        store.SetInt("showTutorial", 0);
        GameData::UseStore(store);
        engine.UseInput();
        engine.scenes.Register("splash", BuildSplashScene);
        engine.scenes.Register("menu", [](Scene&) {});
        engine.scenes.LoadSceneNow("splash");
        auto at = [&engine] { return engine.scenes.ActiveScene()->Name(); };
        float t = 0.0f;
        bool pressed = false;
        float menuAt = -1.0f;
        // Runs past 6.8, the latest bound, so a late menu is still timed and fails on its bound.
        while (t < 7.0f) {
            if (!pressed && c.pressAt >= 0.0f && t >= c.pressAt) {
                pressed = true;
                engine.Next([](Input& in) { in.InjectKey(InputBindings::KeyFromName("X"), true); });
            }
            engine.Frames(1);
            t += 1.0f / 60.0f;
            // Only the first frame in the menu counts; -1 stays if it is never reached.
            if (at() == "menu" && menuAt < 0.0f) menuAt = t;
        }
        ASSERT_GE(menuAt, 0.0f) << c.pressAt;
        EXPECT_LE(menuAt, c.menuBy) << c.pressAt;
        EXPECT_GE(menuAt, c.notBefore) << c.pressAt;
    }
}

}  // namespace
}  // namespace hh
