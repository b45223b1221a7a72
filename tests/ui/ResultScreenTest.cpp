/*
 * Checks what a run pays and how the result screen shows it. Some tests write the run's figures
 * into LevelController's static fields and call the screen directly: SetResultScreen prepares the
 * rows, AnimateResultScreen credits the coins and starts the count-up, and
 * SkipResultScreenAnimation jumps to the final figures. The others drive a real run with simulated
 * keys and leave the screen through its buttons. Throughout, the balance must change once per run,
 * however the screen is skipped or left.
 */
#include <gtest/gtest.h>

#include "content/StageSceneBuilder.h"
#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/LevelController.h"
#include "flow/RunRestart.h"
#include "flow/SceneController.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/UIText.h"
#include "support/EngineHarness.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/ResultScreen.h"

namespace hh {
namespace {

// The first section of stage 1 as the game builds it; the test writes the run's results itself.
struct ResultFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    ResultScreen* screen = nullptr;
    explicit ResultFixture(bool tutorial) {
        store.SetInt("showTutorial", tutorial ? 1 : 0);
        GameData::UseStore(store);
        engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
        engine.scenes.LoadSceneNow("lvl_1_1");
        // Set again once the scene has loaded, so the flag holds the test's choice when the coins
        // are worked out.
        GameData::SetShowTutorial(tutorial);
        screen = LevelController::Instance()->levelUIController->results;
        engine.Frames(2);
    }
    // Overwrites the run's static figures, with the bests at zero; a test that needs a best to
    // compare with sets it afterwards.
    void Results(float distance, int carIndex, int zombieCoins, float averageSpeed) {
        LevelController::distance = distance;
        LevelController::carIndex = carIndex;
        LevelController::zombieCoins = zombieCoins;
        LevelController::averageSpeed = averageSpeed;
        LevelController::bestDistance = 0.0f;
        LevelController::bestAverageSpeed = 0.0f;
        LevelController::zombiesHit = LevelController::mostZombiesHit = 0;
    }
};

TEST(ResultScreen, CoinsFollowTheRunAndTheCarAndTheTutorialPaysLess) {
    struct Case {
        float distance;
        int car;
        int zombieCoins;
        float averageSpeed;
        bool tutorial;
        int distanceCoins, zombieCoinsPaid, speedCoins;
    };
    // The same 13 zombie coins pay 13 in car 0 and 49 in car 5. An average speed of 20 pays 44 in
    // a normal run and 26 in the tutorial.
    const Case cases[] = {
        {400.0f, 2, 0, 0.0f, false, 252, 0, 0},  {0.0f, 0, 13, 0.0f, false, 0, 13, 0},
        {0.0f, 5, 13, 0.0f, false, 0, 49, 0},    {0.0f, 0, 0, 20.0f, false, 0, 0, 44},
        {340.0f, 0, 10, 20.0f, true, 35, 3, 26},
    };
    for (const Case& c : cases) {
        ResultFixture f(c.tutorial);
        // The payment is measured as a difference, so the starting balance does not matter.
        const int before = CoinManager::Coins();
        f.Results(c.distance, c.car, c.zombieCoins, c.averageSpeed);
        f.screen->SetResultScreen();
        f.screen->AnimateResultScreen();
        EXPECT_EQ(f.screen->distanceCoins, c.distanceCoins) << c.distance;
        EXPECT_EQ(f.screen->zombieCoins, c.zombieCoinsPaid) << c.zombieCoins;
        EXPECT_EQ(f.screen->averageSpeedCoins, c.speedCoins) << c.averageSpeed;
        // Credited at once, before anything has counted up.
        EXPECT_EQ(CoinManager::Coins() - before, c.distanceCoins + c.zombieCoinsPaid + c.speedCoins);
        EXPECT_EQ(f.store.GetInt("coins"), CoinManager::Coins());
    }
}

TEST(ResultScreen, DifferencesAreWrittenWholeWithTheirSignAndColour) {
    // The fraction is cut off towards zero, not rounded: 380.7 becomes 380, and -0.5 becomes a
    // plain 0 without a minus sign.
    EXPECT_EQ(ResultScreen::Whole(-19.3f), "-19");
    EXPECT_EQ(ResultScreen::Whole(-0.5f), "0");
    EXPECT_EQ(ResultScreen::Whole(380.7f), "380");
    ResultFixture f(false);
    f.Results(380.7f, 0, 0, 20.0f);
    // Set after Results, which clears the bests. The distance falls short by 19.3 and the speed is
    // 5 above its best, while the zombie counts are equal and so neutral.
    LevelController::bestDistance = 400.0f;
    LevelController::bestAverageSpeed = 15.0f;
    f.screen->SetResultScreen();
    // The colours are already settled by SetResultScreen, whereas the final texts below need the
    // animation started and skipped.
    EXPECT_EQ(f.screen->resScrn_distanceDiffText->GetColor(), f.screen->negativeColor);
    EXPECT_EQ(f.screen->resScrn_averageSpeedDiffText->GetColor(), f.screen->positiveColor);
    EXPECT_EQ(f.screen->resScrn_zombiesHitDiffText->GetColor(), f.screen->neutralColor);
    f.screen->AnimateResultScreen();
    f.screen->SkipResultScreenAnimation();
    EXPECT_EQ(f.screen->resScrn_distanceText->Text(), "380 m");
    EXPECT_EQ(f.screen->resScrn_distanceDiffText->Text(), "-19 m");
    // Speeds are shown at 2.2 per unit: 20 reads 44, and the lead of 5 reads +11.
    EXPECT_EQ(f.screen->resScrn_averageSpeedText->Text(), "44 km/h");
    EXPECT_EQ(f.screen->resScrn_averageSpeedDiffText->Text(), "+11 km/h");
}

TEST(ResultScreen, SkippingShowsTheFinalFiguresAndPaysNothingMore) {
    ResultFixture f(false);
    f.Results(300.0f, 1, 6, 12.0f);
    f.screen->SetResultScreen();
    f.screen->SkipResultScreenAnimation();  // too early: the count-up has not been scheduled
    EXPECT_FALSE(f.screen->canSkip);
    f.screen->AnimateResultScreen();
    const int paid = CoinManager::Coins();
    // Far enough in for the count-up to be under way when it is skipped.
    f.engine.Seconds(0.3f);
    f.screen->SkipResultScreenAnimation();
    EXPECT_EQ(CoinManager::Coins(), paid);
    EXPECT_EQ(f.screen->resScrn_totalCoinsText->Text(), std::to_string(f.screen->totalCoins) + " <sprite=0>");
    // Time for anything still scheduled by the count-up to run; it must not pay again.
    f.engine.Seconds(5.0f);
    EXPECT_EQ(CoinManager::Coins(), paid);
}

TEST(ResultScreen, RowsNotYetCountingShowTheirZero) {
    ResultFixture f(false);
    // Distance and speed are not zero, so the zeros below are the rows' starting text and not the
    // results.
    f.Results(300.0f, 0, 0, 12.0f);
    f.screen->SetResultScreen();
    EXPECT_EQ(f.screen->resScrn_distanceText->Text(), "0 m");
    EXPECT_EQ(f.screen->resScrn_averageSpeedText->Text(), "0 km/h");
}

// A lost run of stage 1's first section, played by keys to its result screen.
struct KeyedResultFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    KeyedResultFixture() {
        store.SetInt("showTutorial", 0);
        GameData::UseStore(store);
        GameData::LoadGameData();
        engine.UseInput();
        engine.scenes.Register("lvl_1_1", [](Scene& s) { BuildStageScene(s, "lvl_1_1"); });
        engine.scenes.Register("gameToMenuLoadingScene", [](Scene&) {});
        engine.scenes.LoadSceneNow("lvl_1_1");
        engine.Seconds(2.0f);
        engine.Hold(Control::Gas, true);
        engine.Seconds(8.0f);  // far enough that the figures take a while to count up
        engine.Hold(Control::Gas, false);
    }
    // Looked up on each call, because a retry replaces the LevelController and with it the screen.
    ResultScreen& Screen() const { return *LevelController::Instance()->levelUIController->results; }
    // Ends the run and waits until the window has slid in and the count-up began.
    void EndRun(bool finished) {
        if (finished) LevelController::Instance()->SectionFinished();
        else LevelController::Instance()->GameLost();
        // Waits for the state instead of a fixed time, for at most 600 frames, so the tests begin
        // early in the count-up.
        for (int i = 0; i < 600 && !Screen().canSkip; ++i) engine.Frames(1);
        ASSERT_TRUE(Screen().canSkip);
        // Shows that the drive covered enough distance for the bar to have something to count.
        ASSERT_GT(Screen().distBarfillAmount, 0.1f);
    }
};

TEST(ResultScreen, ConfirmSkipsTheCountUpThenTakesTheFocusedGarageButton) {
    KeyedResultFixture f;
    f.EndRun(false);
    ResultScreen& screen = f.Screen();
    const int paid = CoinManager::Coins();
    EXPECT_GT(screen.totalCoins, 0);
    // The garage button is locked during the count-up, so the first Confirm can only skip; the
    // second one presses the button.
    EXPECT_FALSE(screen.resScrn_garageButton->Interactable());
    f.engine.Press(Control::Confirm);
    EXPECT_EQ(screen.resScrn_totalCoinsText->Text(), std::to_string(screen.totalCoins) + " <sprite=0>");
    EXPECT_EQ(FocusNavigator::Instance().Focused(), screen.resScrn_garageButton);
    EXPECT_TRUE(screen.resScrn_retryButton->Object().ActiveSelf());  // a lost run can be tried again
    f.engine.Press(Control::Confirm);
    f.engine.Seconds(1.0f);
    EXPECT_EQ(SceneController::sceneToLoad, "menu");
    // The change of scene goes through the loading scene, while sceneToLoad already names the
    // final target.
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "gameToMenuLoadingScene");
    EXPECT_EQ(CoinManager::Coins(), paid);
}

TEST(ResultScreen, RetryPlaysTheLostSectionAgainWithTheCoinsPaidOnce) {
    KeyedResultFixture f;
    f.EndRun(false);
    const int paid = CoinManager::Coins();
    // An ObjectRef turns false once its object is destroyed. Comparing raw pointers would not
    // prove the replacement, since the new controller may reuse the address.
    const ObjectRef<LevelController> lost(LevelController::Instance());
    f.engine.Press(Control::Retry);  // during the count-up the buttons are locked
    EXPECT_EQ(LevelController::Instance(), lost.Get());
    f.engine.Press(Control::Back);  // back shows the final figures too
    f.engine.Press(Control::MenuLeft);
    f.engine.Press(Control::MenuLeft);
    EXPECT_EQ(FocusNavigator::Instance().Focused(), f.Screen().resScrn_retryButton);
    f.engine.Press(Control::Confirm);
    EXPECT_FALSE(lost);  // replaced by the retried run's (which may sit at the same address)
    EXPECT_EQ(f.engine.scenes.ActiveScene()->Name(), "lvl_1_1");
    f.engine.Seconds(3.0f);
    // Three seconds into the new run the balance is still the one paid for the lost run.
    EXPECT_EQ(CoinManager::Coins(), paid);
}

TEST(ResultScreen, AFinishedSectionOffersNoRetryBecauseTheProgressMovedOn) {
    KeyedResultFixture f;
    f.EndRun(true);
    EXPECT_EQ(GameData::ActualSectionId(), 2);
    EXPECT_FALSE(RunRestart::RetryOffered());
    EXPECT_FALSE(f.Screen().resScrn_retryButton->Object().ActiveSelf());
    const LevelController* finished = LevelController::Instance();
    // Ends the count-up first, so it is the missing offer and not the locked buttons that keeps
    // Retry from starting a new run.
    f.engine.Press(Control::Confirm);
    f.engine.Press(Control::Retry);
    EXPECT_EQ(LevelController::Instance(), finished);
}

}  // namespace
}  // namespace hh
