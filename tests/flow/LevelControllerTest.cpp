#include "flow/LevelController.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/CoinManager.h"
#include "core/GameData.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"
#include "content/StageSceneBuilder.h"
#include "core/PrefsCodec.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/files/Resources.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/EngineHarness.h"
#include "support/StoreKilledMidway.h"
#include "ui/level/LevelUIController.h"
#include "ui/level/ResultScreen.h"
#include "vehicle/CarFixture.h"
#include "world/RunCar.h"

namespace hh {
namespace {

// A run controller without a car: start at x 0, finish at x 300, the run timed by hand.
struct RunFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    LevelController* level = nullptr;
    RunFixture(int stage, int section, bool tutorial = false, bool finishedGame = false) {
        GameData::UseStore(store);
        GameData::SetShowTutorial(tutorial);
        GameData::SetActualLevelId(stage);
        GameData::SetActualSectionId(section);
        GameData::SetIfGameIsFinished(finishedGame);
        BuildRun();
    }
    // A run on the progress of `save`, loaded as the game loads it.
    explicit RunFixture(SettingsStore& save) {
        GameData::UseStore(save);
        GameData::LoadGameData();
        BuildRun();
    }
    void BuildRun() {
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
};

TEST(LevelController, AFinishedSectionMovesTheProgressOn) {
    struct Case {
        int stage, section;
        bool finishedGame;
        int stageAfter, sectionAfter, carAfter;
        bool carUnlocked, levelUp, firstTimeFinish, gameFinished;
    };
    const Case cases[] = {
        {3, 2, false, 3, 3, 0, false, true, false, false}, {1, 3, false, 2, 1, 1, true, true, false, false},
        {5, 3, false, 6, 1, 5, true, true, false, false},  {6, 3, false, 6, 3, 0, false, false, true, true},
        {2, 1, true, 2, 1, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        RunFixture f(c.stage, c.section, false, c.finishedGame);
        f.level->SectionFinished();
        const std::string where = std::to_string(c.stage) + "/" + std::to_string(c.section);
        EXPECT_EQ(GameData::ActualLevelId(), c.stageAfter) << where;
        EXPECT_EQ(GameData::ActualSectionId(), c.sectionAfter) << where;
        EXPECT_EQ(GameData::ActualCarIndex(), c.carAfter) << where;
        if (c.carUnlocked) { EXPECT_TRUE(GameData::IsCarUnlocked(c.carAfter)) << where; }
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

// The save of a player about to finish stage 1: "before" is what it holds, "after" what the finish stores.
struct SavedProgress {
    int stage, section, car;
    bool car1Unlocked;
    float bestDistance;
    bool operator==(const SavedProgress&) const = default;
};

SavedProgress ReadProgress(const SettingsStore& save) {
    std::vector<bool> cars;
    std::vector<float> bests;
    PrefsCodec::ReadBoolArray(save, "unlockedCars", cars);
    PrefsCodec::ReadFloatArray(save, "bestResults", bests);
    return {save.GetInt("actualStageId", 1), save.GetInt("actualSectionId", 1), save.GetInt("actualCarIndex", 0),
            cars.size() > 1 && cars[1], bests.size() > 6 ? bests[6] : 0.0f};
}

TEST(LevelController, AKillWhileASectionFinishesLeavesTheSaveWhollyBeforeOrAfterIt) {
    char pattern[] = "/tmp/hh-finish-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::string path = (dir / "settings.db").string();
    const SavedProgress before{1, 3, 0, false, 0.0f}, after{2, 1, 1, true, 300.0f};
    // Killed before the first write the finish makes, then before the second, and so on until it completes.
    for (int moments = 0;; ++moments) {
        std::filesystem::remove_all(dir);
        {
            SqliteSettingsStore save(path);
            save.SetInt("showTutorial", 0);
            save.SetInt("actualStageId", 1);
            save.SetInt("actualSectionId", 3);
        }
        bool killed = false;
        {
            SqliteSettingsStore save(path);
            test::StoreKilledMidway dying(save, moments);
            RunFixture f(dying);
            f.level->SectionFinished();
            killed = dying.Killed();
        }  // the file closes: what was not committed is gone, as after a kill
        SqliteSettingsStore save(path);
        const SavedProgress found = ReadProgress(save);
        EXPECT_TRUE(found == before || found == after)
            << "killed at write " << moments << ": stage " << found.stage << ", section " << found.section << ", car "
            << found.car << (found.car1Unlocked ? " (unlocked)" : " (locked)") << ", best " << found.bestDistance;
        if (!killed) {
            EXPECT_TRUE(found == after);
            break;
        }
    }
    std::filesystem::remove_all(dir);
}

// A stage whose map cannot be read is built as a flat stand-in: playable, but it must not count.
TEST(LevelController, AStandInSectionMovesNothingOnAndPaysNothing) {
    test::EngineHarness engine;
    char pattern[] = "/tmp/hh-assets-XXXXXX";
    const std::filesystem::path assets = mkdtemp(pattern);
    const std::filesystem::path real = Resources::AssetsDir();
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "maps")
            std::filesystem::create_directory_symlink(entry.path(), assets / entry.path().filename());
    std::filesystem::create_directories(assets / "maps");
    std::ofstream(assets / "maps" / "lvl_2_3.tmx") << "<map version=\"1.10\" orientation=\"orthogonal\"";
    Resources::SetAssetsDir(assets.string());

    MemorySettingsStore store;
    GameData::UseStore(store);
    GameData::SetShowTutorial(false);
    GameData::SetActualLevelId(2);
    GameData::SetActualSectionId(3);
    engine.scenes.Register("lvl_2_3", [](Scene& s) { BuildStageScene(s, "lvl_2_3"); });
    engine.scenes.LoadSceneNow("lvl_2_3");
    engine.Frames(2);
    LevelController* level = LevelController::Instance();
    ASSERT_NE(level, nullptr);
    level->time = 30.0f;
    level->SectionFinished();
    ResultScreen* results = level->levelUIController->results;
    results->SetResultScreen();
    results->AnimateResultScreen();

    EXPECT_EQ(GameData::ActualLevelId(), 2);
    EXPECT_EQ(GameData::ActualSectionId(), 3);
    EXPECT_FALSE(GameData::IsCarUnlocked(2));
    EXPECT_EQ(GameData::GetBestDistance(2, 3), 0.0f);
    EXPECT_FALSE(GameController::isLevelUp);
    EXPECT_EQ(CoinManager::Coins(), 0);
    EXPECT_FALSE(store.HasKey("bestResults"));

    engine.scenes.UnloadEverything();
    Resources::SetAssetsDir("");
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

// Zombies and barrels keep no link to the car: they ask for the run's car when they meet it, and a barrel
// going off after its stage is gone must find none rather than a freed car.
TEST(LevelController, IsTheCarZombiesAndBarrelsMeetOnlyWhileItsSceneIsLoaded) {
    test::CarFixture f;
    f.car->armor = 0.4f;
    f.car->_rigidbody2D->SetVelocity({3.0f, 1.0f});
    const RunCar* car = RunCar::Current();
    ASSERT_EQ(car, static_cast<const RunCar*>(f.level));
    EXPECT_FLOAT_EQ(car->CarArmor(), 0.4f);
    EXPECT_FLOAT_EQ(car->CarVelocity().x, 3.0f);
    f.engine.EmptyScene("next");
    EXPECT_EQ(RunCar::Current(), nullptr);
}

}  // namespace
}  // namespace hh
