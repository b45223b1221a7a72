/*
 * Drives a built stage through pausing and resuming. Losing focus must stop game time and open the
 * pause window, ContinuePlay must undo both, and a run that already shows its results must not be
 * paused. The tests read the outcome from the global time scale, the window's state and position,
 * and the settings in the memory store.
 */
#include <gtest/gtest.h>

#include "content/StageSceneBuilder.h"
#include "core/GameData.h"
#include "flow/LevelController.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Time.h"
#include "support/EngineHarness.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/ResultScreen.h"
#include "ui/level/PauseWindow.h"
#include "vehicle/CarController.h"

namespace hh {
namespace {

// The first section of stage 1 as the game builds it, with the tutorial done.
struct StageFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelUIController* ui = nullptr;
    StageFixture() {
        store.SetInt("showTutorial", 0);
        GameData::UseStore(store);
        engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
        engine.scenes.LoadSceneNow("lvl_1_1");
        ui = LevelController::Instance()->levelUIController;
        // Gives the stage time to open before a test acts on it.
        engine.Seconds(2.0f);
    }
    void LoseFocus() {
        // Sends the focus loss to each loaded scene, as no real window takes part.
        for (Scene* s : engine.scenes.AllScenes()) s->BroadcastFocus(false);
    }
};

TEST(PauseWindow, AFocusChangeFreezesTheRunAndResumeLetsItGoOn) {
    StageFixture f;
    ASSERT_NE(f.ui, nullptr);
    CarController& car = *LevelController::Instance()->carController;
    car.GasDown();
    f.engine.Seconds(1.0f);
    f.LoseFocus();
    f.engine.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(f.ui->pause->pauseWindow->Object().ActiveSelf());
    EXPECT_NEAR(f.ui->pause->pauseWindow->AnchoredPosition().y, 0.0f, 1e-3f);  // slid in although the game stands
    // Taken while paused: first the car must stay exactly here, later it must have moved on from
    // here.
    const float x = car.GetTransform().Position().x;
    f.engine.Seconds(1.0f);
    EXPECT_FLOAT_EQ(car.GetTransform().Position().x, x);

    f.LoseFocus();  // coming back opens it again, with no visible change
    f.engine.Seconds(0.5f);
    EXPECT_NEAR(f.ui->pause->pauseWindow->AnchoredPosition().y, 0.0f, 1e-3f);

    f.ui->ContinuePlay();
    f.engine.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(f.ui->pause->pauseWindow->Object().ActiveSelf());
    f.engine.Seconds(0.5f);
    // GasDown is not called again after the pause, so the car covers this unit on the press made
    // before it.
    EXPECT_GT(car.GetTransform().Position().x, x + 1.0f);
}

TEST(PauseWindow, TheSwitchesStoreTheirSettingAndTheResultScreenIsNotInterrupted) {
    StageFixture f;
    f.ui->CallPauseMenu();
    f.ui->SoundButtonPressed();
    f.ui->MusicButtonPressed();
    // The fallback of -1 tells a setting that was not written from one stored as 0.
    EXPECT_EQ(f.store.GetInt("isSoundsEnabled", -1), 0);
    EXPECT_EQ(f.store.GetInt("isMusicEnabled", -1), 0);
    EXPECT_TRUE(f.ui->pause->soundOffIcon->ActiveSelf());
    f.ui->SoundButtonPressed();
    EXPECT_FALSE(f.ui->pause->soundOffIcon->ActiveSelf());
    f.ui->ContinuePlay();
    f.engine.Seconds(0.5f);

    LevelController::Instance()->GameLost();
    f.engine.Seconds(1.5f);
    ASSERT_TRUE(f.ui->results->resultScreenWindow->Object().ActiveInHierarchy());
    // The results are up, so this focus loss must leave time running and the pause window closed.
    f.LoseFocus();
    f.engine.Seconds(0.2f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(f.ui->pause->pauseWindow->Object().ActiveSelf());
}

}  // namespace
}  // namespace hh
