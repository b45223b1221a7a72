#pragma once
#include <array>
#include <string>

#include "core/CarUpdateData.h"
#include "platform/scene/ObjectRef.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsWriteGroup.h"

namespace hh {

class Input;

// The player's progress and settings, one copy per process, and the fixed car and stage tables.
// Every setter writes its key through to the settings store at once; nothing is written at shutdown.
// A missing key leaves the value in memory unchanged. Stages and sections are 1-based, cars 0-based.
class GameData {
public:
    static constexpr int kStageCount = 6;
    static constexpr int kSectionsPerStage = 3;
    static constexpr int kCarCount = 6;
    static constexpr int kBestResultCount = 3 * kSectionsPerStage * kStageCount;  // distance, speed, zombies
    static constexpr int kCrateKinds = 18;
    // Used by the car set-up instead of the Weight and Armor rows while the tutorial is on.
    static constexpr float tutorialObstacleWeightsCoef = 3.33f;
    static constexpr float tutorialArmor = 0.2f;

    GameData() = delete;

    // The store every load reads and every setter writes; the app hands it in once at start. Until then,
    // and once the store handed in is destroyed, an in-memory store stands in.
    static void UseStore(SettingsStore& store);
    static SettingsStore& Store();
    // Lets go of the store handed in and empties the in-memory stand-in: no save at all, as at start.
    static void ForgetStore();
    // Makes the writes of a change of several keys (a finished section, a purchase) one commit of the
    // store: a crash or a kill keeps all of them or none.
    //     auto purchase = GameData::WriteTogether();
    [[nodiscard]] static SettingsWriteGroup WriteTogether() { return SettingsWriteGroup(Store()); }
    // Every field back to its process-start value (the store is left alone).
    static void ResetToInitialValues();

    // Loads every key in its fixed order, the tutorial wipe included.
    static void LoadGameData();
    // Reads "showTutorial"; while the tutorial is pending, deletes every key of the store and every ghost
    // (the bests they belong to go with the keys).
    static void LoadShowTutorial();

    static int ActualLevelId() { return actualLevelId; }
    static int ActualSectionId() { return actualSectionId; }
    static int ActualCarIndex() { return actualCarIndex; }
    static void SetActualLevelId(int levelId);
    static void SetActualSectionId(int sectionId);
    static void SetActualCarIndex(int carIdx);
    static void SaveLevelId();
    static void SaveSectionId();

    static void UnlockCar(int carIndex);
    static bool IsCarUnlocked(int carIndex);
    static void SaveUnlockedCars();

    // Levels of car `carIdx`, indexed by CarUpgrades.
    static int GetCarUpgradeLevel(int carIdx, int upgradeIdx);
    // No limit check: the garage offers a step only while CanUpgradeCar holds.
    static void IncreaseCarUpdateLevel(int carIdx, int upgradeIdx);
    static void SetUpgradeLevels(int carIdx, const std::array<int, kCarUpgradeKinds>& upgradeLevels);
    static void ResetUpdateLevels();
    static void SaveUpdate(int carIdx);

    // Bests of stage `levelID` (1 to 6), section `sectionID` (1 to 3); the setters store without comparing.
    static float GetBestDistance(int levelID, int sectionID);
    static float GetBestAvgSpeed(int levelID, int sectionID);
    static float GetMostZombiesHit(int levelID, int sectionID);
    static void SetBestDistance(float distance, int levelID, int sectionID);
    static void SetBestAvgSpeed(float avgSpeed, int levelID, int sectionID);
    static void SetMostZombiesHit(float zombiesHit, int levelID, int sectionID);
    static void SaveBestResult();
    // Index of the first of the section's three bests in the 54-entry table, or -1 outside stages and sections.
    static int BestResultIndex(int levelID, int sectionID);

    static bool IsMusicEnabled() { return isMusicEnabled; }
    static bool IsSoundsEnabled() { return isSoundsEnabled; }
    static void EnableMusic(bool isEnabled);
    static void EnableSounds(bool isEnabled);
    // The ghost of the section's best run drives along in every run (the garage's settings switch it).
    static bool IsGhostEnabled() { return isGhostEnabled; }
    static void EnableGhost(bool isEnabled);
    static bool ShowTutorial() { return showTutorial; }
    static void SetShowTutorial(bool show);
    static bool ShowIntro() { return showIntro; }
    static void SetIntro(bool show);
    static bool ShowOutro() { return showOutro; }
    static void SetOutro(bool show);
    static bool IsGameFinished() { return isGameFinished; }
    static void SetIfGameIsFinished(bool isFinished);
    static bool IsFullScreen() { return isFullScreen; }
    static void SetFullScreen(bool on);
    // Reads the full-screen choice alone (before the window opens).
    static bool LoadFullScreen();
    // The stored key and controller bindings into the input (a damaged line is logged and skipped), and
    // every later change of them written back at once.
    static void LoadControls(Input& input);

    // Tables. All indices 0-based; an index outside a table gives 0 (or false).
    static float GetSectionDistance(int stageNumber, int sectionNumber);  // world units
    static float GetStageDistance(int stageNumber);
    static int GetMaxUpdateLevel(int upgradeIdx);
    static bool CanUpgradeCar(int carIdx, int upgradeIdx);
    // Price of the car's next step of that kind; asked only while CanUpgradeCar holds.
    static int GetUpgradePrice(int carIdx, int upgradeIdx);
    // Sum of the car's 8 levels, 0 to 40.
    static int GetTotalUpgrades(int carIdx);
    // Car 0's tables for an index outside the cars.
    static const CarUpdateData& GetCarUpgradeProperties(int carIdx);
    // The car's Weight value at level 0: its largest crate weight factor.
    static float GetMaxWeight(int carIdx);
    static float GetCrateWeightCoef(int crateIdx);

private:
    static void LoadUpgradeLevels();

    static inline int actualLevelId = 1;
    static inline int actualSectionId = 1;
    static inline int actualCarIndex = 0;
    static inline std::array<bool, kCarCount> unlockedCars{true, false, false, false, false, false};
    static inline std::array<std::array<int, kCarUpgradeKinds>, kCarCount> upgradeLevels{};
    static inline std::array<float, kBestResultCount> bestResults{};
    static inline bool isMusicEnabled = true;
    static inline bool isSoundsEnabled = true;
    static inline bool isGhostEnabled = true;
    static inline bool showTutorial = true;
    static inline bool showIntro = true;
    // Behind the properties ShowOutro and IsGameFinished, which own the upper-case names.
    static inline bool showOutro = false;
    static inline bool isGameFinished = false;
    static inline bool isFullScreen = false;
    static inline ObjectRef<SettingsStore> store;
};

}  // namespace hh
