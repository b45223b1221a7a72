/*
 * Checks that ProcessState::ResetAll returns state shared across the process to its fresh values,
 * from the save, coins and texts to the clock, tweens and random source. Each case pairs an action
 * that disturbs one piece of state with a test that it is fresh again, and the loop runs the reset
 * between the two.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/GameController.h"
#include "flow/LevelController.h"
#include "flow/ProcessState.h"
#include "flow/SceneController.h"
#include "platform/math/Random.h"
#include "platform/os/Device.h"
#include "platform/os/Log.h"
#include "platform/scene/Time.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/tween/TweenService.h"
#include "text/TextManager.h"
#include "vehicle/Autopilot.h"

namespace hh {
namespace {

// What one run or test leaves behind, in the game's state and in the engine's: after the one reset the
// next starts as a fresh process would.
TEST(ProcessState, OneResetLeavesNothingOfTheLastRunBehind) {
    Log::SetQuiet(true);
    Random::Reset();
    // The first value after a reset of the random source is the reference that its case compares
    // with after ResetAll.
    const float firstDraw = Random::Value();
    // Lives outside the loop because the cases compare its address with the store in use. The
    // reset that follows its case has to unhook it, or GameData would still refer to it after the
    // test ends.
    MemorySettingsStore leftWired;
    struct Case {
        const char* name;
        std::function<void()> dirty;
        std::function<bool()> fresh;
    } cases[] = {
        {"the save's fields", [] { GameData::SetActualLevelId(4); }, [] { return GameData::ActualLevelId() == 1; }},
        {"a save left wired", [&leftWired] { GameData::UseStore(leftWired); },
         [&leftWired] { return &GameData::Store() != &leftWired; }},
        {"the stand-in save", [] { GameData::Store().SetInt("coins", 7); },
         [] { return !GameData::Store().HasKey("coins"); }},
        {"coins", [] { CoinManager::AddCoins(50); }, [] { return CoinManager::Coins() == 0; }},
        {"texts", [] { TextManager::playText = "PLAY"; }, [] { return TextManager::playText.empty(); }},
        {"run results", [] { LevelController::distance = 80.0f; }, [] { return LevelController::distance == 0.0f; }},
        {"bootstrap flags", [] { GameController::isLevelUp = true; }, [] { return !GameController::isLevelUp; }},
        {"scene to load", [] { SceneController::sceneToLoad = "menu"; },
         [] { return SceneController::sceneToLoad.empty(); }},
        {"the bot", [] { Autopilot::enabledForRuns = true; }, [] { return !Autopilot::enabledForRuns; }},
        {"the clock", [] { Time::SetTimeScale(0.0f); }, [] { return Time::TimeScale() == 1.0f; }},
        {"tweens", [] { TweenService::Instance().DelayedCall(5.0f, [] {}); },
         [] { return TweenService::Instance().ActiveCount() == 0; }},
        {"the random source", [] { Random::Seed(99); }, [firstDraw] { return Random::Value() == firstDraw; }},
        {"a quit asked for", [] { Device::RequestQuit(); }, [] { return !Device::QuitRequested(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first reset gives each case a clean start, even after a failed one or after the
        // random check, which itself uses up a value. The second reset is the one under test.
        ProcessState::ResetAll();
        c.dirty();
        ProcessState::ResetAll();
        EXPECT_TRUE(c.fresh());
    }
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace hh
