#include "flow/LevelController.h"

#include <gtest/gtest.h>

#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/GameController.h"
#include "platform/GameObject.h"
#include "platform/MemorySettingsStore.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// A run controller without a car: start at x 0, finish at x 300, the run timed by hand.
struct RunFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelController* level = nullptr;
    RunFixture(int stage, int section, bool tutorial = false, bool finishedGame = false) {
        GameData::ResetToInitialValues();
        CoinManager::ResetToInitialValues();
        LevelController::ResetRunResults();
        GameController::ResetFlags();
        GameData::UseStore(store);
        GameData::SetShowTutorial(tutorial);
        GameData::SetActualLevelId(stage);
        GameData::SetActualSectionId(section);
        GameData::SetIfGameIsFinished(finishedGame);
        Scene& scene = engine.EmptyScene();
        GameObject& start = scene.CreateObject("start");
        GameObject& finish = scene.CreateObject("finish");
        finish.GetTransform().SetPosition(Vec2{300.0f, 5.0f});
        GameObject& object = scene.CreateObject("LevelController", nullptr, false);
        level = &object.AddComponent<LevelController>();
        level->startPosition = &start.GetTransform();
        level->finishPosition = &finish.GetTransform();
        object.SetActive(true);
        level->time = 20.0f;
    }
    ~RunFixture() { GameController::ResetFlags(); }
};

TEST(LevelController, AFinishedSectionMovesTheProgressOn) {
    struct Case {
        int stage, section;
        bool finishedGame;
        int stageAfter, sectionAfter, carAfter;
        bool carUnlocked, levelUp, firstTimeFinish, gameFinished;
    };
    const Case cases[] = {
        {3, 2, false, 3, 3, 0, false, true, false, false},
        {1, 3, false, 2, 1, 1, true, true, false, false},
        {5, 3, false, 6, 1, 5, true, true, false, false},
        {6, 3, false, 6, 3, 0, false, false, true, true},
        {2, 1, true, 2, 1, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        RunFixture f(c.stage, c.section, false, c.finishedGame);
        f.level->SectionFinished();
        const std::string where = std::to_string(c.stage) + "/" + std::to_string(c.section);
        EXPECT_EQ(GameData::ActualLevelId(), c.stageAfter) << where;
        EXPECT_EQ(GameData::ActualSectionId(), c.sectionAfter) << where;
        EXPECT_EQ(GameData::ActualCarIndex(), c.carAfter) << where;
        if (c.carUnlocked) EXPECT_TRUE(GameData::IsCarUnlocked(c.carAfter)) << where;
        EXPECT_EQ(GameController::isLevelUp, c.levelUp) << where;
        EXPECT_EQ(GameController::firstTimeFinish, c.firstTimeFinish) << where;
        EXPECT_EQ(GameData::IsGameFinished(), c.gameFinished) << where;
        // What is stored, not only what is in memory.
        EXPECT_EQ(f.store.GetInt("actualStageId"), c.stageAfter) << where;
        EXPECT_FLOAT_EQ(LevelController::distance, 300.0f);
        EXPECT_FLOAT_EQ(LevelController::averageSpeed, 15.0f);
    }
}

TEST(LevelController, BestResultsChangeOnlyWhenBeatenAndLossesCountToo) {
    RunFixture f(2, 1);
    GameData::SetBestDistance(300.0f, 2, 1);
    GameData::SetBestAvgSpeed(10.0f, 2, 1);
    GameData::SetMostZombiesHit(4.0f, 2, 1);
    LevelController::zombiesHit = 4;
    f.level->SectionFinished();  // 300 again (a tie), a faster 15, the same 4 zombies
    EXPECT_FLOAT_EQ(GameData::GetBestDistance(2, 1), 300.0f);
    EXPECT_FLOAT_EQ(GameData::GetBestAvgSpeed(2, 1), 15.0f);
    EXPECT_FLOAT_EQ(GameData::GetMostZombiesHit(2, 1), 4.0f);
    EXPECT_FLOAT_EQ(LevelController::bestAverageSpeed, 10.0f);  // the previous best, for the result screen

    RunFixture lost(4, 2);
    GameData::SetBestDistance(50.0f, 4, 2);
    lost.level->GameLost();  // no car: it went 0 units, which does not beat 50
    EXPECT_FLOAT_EQ(GameData::GetBestDistance(4, 2), 50.0f);
    EXPECT_EQ(GameData::ActualSectionId(), 2);  // a loss never moves the progress
    EXPECT_TRUE(LevelController::gameLost);
}

TEST(LevelController, TheTutorialRecordsNothingAndASecondEndIsIgnored) {
    RunFixture f(1, 1, true);
    f.level->SectionFinished();
    EXPECT_FLOAT_EQ(GameData::GetBestDistance(1, 1), 0.0f);
    EXPECT_EQ(GameData::ActualSectionId(), 1);
    EXPECT_FALSE(GameController::isLevelUp);

    RunFixture twice(3, 1);
    twice.level->SectionFinished();
    twice.level->SectionFinished();
    twice.level->GameLost();
    EXPECT_EQ(GameData::ActualSectionId(), 2);  // moved on once only
}

}  // namespace
}  // namespace hh
