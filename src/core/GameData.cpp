#include "core/GameData.h"

#include <cmath>
#include <vector>

#include "core/PrefsCodec.h"
#include "core/SaveKeys.h"
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/store/MemorySettingsStore.h"

namespace hh {

namespace {

bool ValidCar(int carIdx) { return carIdx >= 0 && carIdx < GameData::kCarCount; }
bool ValidKind(int upgradeIdx) { return upgradeIdx >= 0 && upgradeIdx < kCarUpgradeKinds; }

std::string CarKey(int carIdx) { return SaveKeys::kCarPrefix + std::to_string(carIdx); }

// A stored value the game cannot use: said in the log, and the store keeps a copy of the save before the
// value is replaced.
void ReportDamage(const SettingsStore& store, const std::string& key, const std::string& problem,
                  const std::string& keeping) {
    Log::Error("Settings key \"" + key + "\" " + problem + "; " + keeping);
    store.KeepCopyBeforeChange("key \"" + key + "\" " + problem);
}

// Reads an int key into `field` when present and within [low, high]; a stored value outside the range would
// index past the tables, so it is reported and the field keeps its value, as it does for a value that is not
// a number at all.
void LoadRangedInt(const SettingsStore& store, const char* key, int low, int high, int& field) {
    if (!store.HasKey(key)) return;
    const int value = store.GetInt(key, field);
    if (value < low || value > high) {
        ReportDamage(store, key,
                     "holds " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
                         std::to_string(high),
                     "keeping " + std::to_string(field));
        return;
    }
    field = value;
}

void LoadBool(const SettingsStore& store, const char* key, bool& field) {
    if (store.HasKey(key)) field = PrefsCodec::ReadBool(store, key);
}

void ReportWrongCount(const SettingsStore& store, const std::string& key, std::size_t found, std::size_t expected) {
    ReportDamage(store, key,
                 "holds " + std::to_string(found) + " entries where " + std::to_string(expected) + " belong",
                 "keeping the current values");
}

// Keys that only a player past the tutorial has: a tutorial wipe that finds one is about to delete progress.
constexpr const char* kProgressKeys[] = {SaveKeys::kActualStageId,  SaveKeys::kActualSectionId,
                                         SaveKeys::kActualCarIndex, SaveKeys::kUnlockedCars,
                                         SaveKeys::kBestResults,    SaveKeys::kIsGameFinished};

}  // namespace

void GameData::UseStore(SettingsStore& settingsStore) { store = ObjectRef<SettingsStore>(&settingsStore); }

namespace {
MemorySettingsStore& StandIn() {
    static MemorySettingsStore standIn;
    return standIn;
}
}  // namespace

SettingsStore& GameData::Store() {
    if (SettingsStore* wired = store.Get()) return *wired;
    Log::Warn("GameData: no settings store wired; progress lives in memory only");
    store = ObjectRef<SettingsStore>(&StandIn());
    return StandIn();
}

void GameData::ForgetStore() {
    store.Reset();
    StandIn().DeleteAll();
}

void GameData::ResetToInitialValues() {
    actualLevelId = 1;
    actualSectionId = 1;
    actualCarIndex = 0;
    unlockedCars = {true, false, false, false, false, false};
    upgradeLevels = {};
    bestResults = {};
    isMusicEnabled = true;
    isSoundsEnabled = true;
    isGhostEnabled = true;
    showTutorial = true;
    showIntro = true;
    showOutro = false;
    isGameFinished = false;
    isFullScreen = false;
}

void GameData::LoadGameData() {
    SettingsStore& s = Store();
    // The wipe and the write-backs below are one change of the store.
    auto load = WriteTogether();
    LoadBool(s, SaveKeys::kShowOutro, showOutro);
    LoadBool(s, SaveKeys::kShowIntro, showIntro);
    LoadBool(s, SaveKeys::kIsGameFinished, isGameFinished);
    // While the tutorial is pending this empties the store, so every later step keeps the values in memory.
    LoadShowTutorial();
    LoadRangedInt(s, SaveKeys::kActualSectionId, 1, kSectionsPerStage, actualSectionId);
    LoadRangedInt(s, SaveKeys::kActualStageId, 1, kStageCount, actualLevelId);
    LoadUpgradeLevels();
    LoadRangedInt(s, SaveKeys::kActualCarIndex, 0, kCarCount - 1, actualCarIndex);

    std::vector<bool> cars;
    if (PrefsCodec::ReadBoolArray(s, SaveKeys::kUnlockedCars, cars)) {
        if (cars.size() == unlockedCars.size())
            for (std::size_t c = 0; c < cars.size(); ++c) unlockedCars[c] = cars[c];
        else ReportWrongCount(s, SaveKeys::kUnlockedCars, cars.size(), unlockedCars.size());
    }

    LoadBool(s, SaveKeys::kIsMusicEnabled, isMusicEnabled);
    LoadBool(s, SaveKeys::kIsSoundsEnabled, isSoundsEnabled);
    LoadBool(s, SaveKeys::kIsGhostEnabled, isGhostEnabled);
    LoadBool(s, SaveKeys::kFullScreen, isFullScreen);

    std::vector<float> bests;
    if (PrefsCodec::ReadFloatArray(s, SaveKeys::kBestResults, bests)) {
        if (bests.size() == bestResults.size()) {
            // A best that is not a number, or below 0, can never be beaten or shown; it starts again from 0.
            for (std::size_t i = 0; i < bests.size(); ++i) {
                const bool usable = std::isfinite(bests[i]) && bests[i] >= 0.0f;
                if (!usable)
                    ReportDamage(s, SaveKeys::kBestResults,
                                 "holds " + std::to_string(bests[i]) + " at entry " + std::to_string(i), "using 0");
                bestResults[i] = usable ? bests[i] : 0.0f;
            }
        } else {
            ReportWrongCount(s, SaveKeys::kBestResults, bests.size(), bestResults.size());
        }
    }
}

void GameData::LoadUpgradeLevels() {
    SettingsStore& s = Store();
    for (int c = 0; c < kCarCount; ++c) {
        const std::string key = CarKey(c);
        if (!s.HasKey(key)) continue;  // cars without a key are neither clamped nor written
        auto& levels = upgradeLevels[std::size_t(c)];
        std::vector<std::int32_t> stored;
        if (PrefsCodec::ReadIntArray(s, key, stored)) {
            if (stored.size() == levels.size())
                for (std::size_t k = 0; k < levels.size(); ++k) levels[k] = stored[k];
            else ReportWrongCount(s, key, stored.size(), levels.size());
        }
        // Levels above the kind's maximum come down to it; negative ones (never written by the game) go to 0 so
        // that no table is indexed below its start.
        for (int k = 0; k < kCarUpgradeKinds; ++k) {
            int& level = levels[std::size_t(k)];
            if (level > GetMaxUpdateLevel(k)) level = GetMaxUpdateLevel(k);
            if (level < 0) level = 0;
        }
        // Written back whether or not a level changed; this also repairs a damaged value (the store has been
        // told to keep a copy of it first).
        SaveUpdate(c);
    }
}

void GameData::LoadShowTutorial() {
    SettingsStore& s = Store();
    LoadBool(s, SaveKeys::kShowTutorial, showTutorial);
    // Progress is kept only once the tutorial is done: until then every load starts from an empty store.
    if (!showTutorial) return;
    std::string progress;
    for (const char* key : kProgressKeys)
        if (progress.empty() && s.HasKey(key)) progress = "\"" + std::string(key) + "\"";
    if (const auto ghosts = s.GhostNames(); progress.empty() && !ghosts.empty())
        progress = "the ghost \"" + ghosts[0] + "\"";
    if (!progress.empty()) {
        Log::Warn("The tutorial is due but the save holds progress (" + progress +
                  "); it is cleared for the tutorial after a copy is kept");
        s.KeepCopyBeforeChange("the tutorial is due and clears a save that holds progress");
    }
    // The machine's own settings (window mode, key bindings, the ghost switch) are not progress: a player who
    // set them while the tutorial was pending finds them again after it.
    const bool hadGhostSwitch = s.HasKey(SaveKeys::kIsGhostEnabled);
    const int ghostSwitch = s.GetInt(SaveKeys::kIsGhostEnabled);
    const bool hadFullScreen = s.HasKey(SaveKeys::kFullScreen);
    const int fullScreen = s.GetInt(SaveKeys::kFullScreen);
    const bool hadControls = s.HasKey(SaveKeys::kControls);
    const std::string controls = s.GetText(SaveKeys::kControls);
    s.DeleteAll();
    s.DeleteAllGhosts();
    if (hadFullScreen) s.SetInt(SaveKeys::kFullScreen, fullScreen);
    if (hadControls) s.SetText(SaveKeys::kControls, controls);
    if (hadGhostSwitch) s.SetInt(SaveKeys::kIsGhostEnabled, ghostSwitch);
}

void GameData::SetActualLevelId(int levelId) {
    actualLevelId = levelId;
    SaveLevelId();
}

void GameData::SetActualSectionId(int sectionId) {
    actualSectionId = sectionId;
    SaveSectionId();
}

void GameData::SetActualCarIndex(int carIdx) {
    actualCarIndex = carIdx;
    Store().SetInt(SaveKeys::kActualCarIndex, actualCarIndex);
}

void GameData::SaveLevelId() { Store().SetInt(SaveKeys::kActualStageId, actualLevelId); }
void GameData::SaveSectionId() { Store().SetInt(SaveKeys::kActualSectionId, actualSectionId); }

void GameData::UnlockCar(int carIndex) {
    if (!ValidCar(carIndex)) {
        Log::Error("GameData: there is no car " + std::to_string(carIndex) + " to unlock");
        return;
    }
    unlockedCars[std::size_t(carIndex)] = true;
    SaveUnlockedCars();
}

bool GameData::IsCarUnlocked(int carIndex) { return ValidCar(carIndex) && unlockedCars[std::size_t(carIndex)]; }

void GameData::SaveUnlockedCars() {
    PrefsCodec::WriteBoolArray(Store(), SaveKeys::kUnlockedCars,
                               std::vector<bool>(unlockedCars.begin(), unlockedCars.end()));
}

int GameData::GetCarUpgradeLevel(int carIdx, int upgradeIdx) {
    if (!ValidCar(carIdx) || !ValidKind(upgradeIdx)) return 0;
    return upgradeLevels[std::size_t(carIdx)][std::size_t(upgradeIdx)];
}

void GameData::IncreaseCarUpdateLevel(int carIdx, int upgradeIdx) {
    if (!ValidCar(carIdx) || !ValidKind(upgradeIdx)) {
        Log::Error("GameData: no upgrade " + std::to_string(upgradeIdx) + " of car " + std::to_string(carIdx));
        return;
    }
    ++upgradeLevels[std::size_t(carIdx)][std::size_t(upgradeIdx)];
    SaveUpdate(carIdx);
}

void GameData::SetUpgradeLevels(int carIdx, const std::array<int, kCarUpgradeKinds>& levels) {
    if (!ValidCar(carIdx)) return;
    upgradeLevels[std::size_t(carIdx)] = levels;
    SaveUpdate(carIdx);
}

void GameData::ResetUpdateLevels() {
    auto reset = WriteTogether();
    for (int c = 0; c < kCarCount; ++c) {
        upgradeLevels[std::size_t(c)] = {};
        SaveUpdate(c);
    }
}

void GameData::SaveUpdate(int carIdx) {
    if (!ValidCar(carIdx)) return;
    const auto& levels = upgradeLevels[std::size_t(carIdx)];
    PrefsCodec::WriteIntArray(Store(), CarKey(carIdx), std::vector<std::int32_t>(levels.begin(), levels.end()));
}

int GameData::BestResultIndex(int levelID, int sectionID) {
    if (levelID < 1 || levelID > kStageCount || sectionID < 1 || sectionID > kSectionsPerStage) return -1;
    return 9 * (levelID - 1) + 3 * (sectionID - 1);
}

namespace {

float BestAt(const std::array<float, GameData::kBestResultCount>& bests, int base, int offset) {
    return base < 0 ? 0.0f : bests[std::size_t(base + offset)];
}

}  // namespace

float GameData::GetBestDistance(int levelID, int sectionID) {
    return BestAt(bestResults, BestResultIndex(levelID, sectionID), 0);
}
float GameData::GetBestAvgSpeed(int levelID, int sectionID) {
    return BestAt(bestResults, BestResultIndex(levelID, sectionID), 1);
}
float GameData::GetMostZombiesHit(int levelID, int sectionID) {
    return BestAt(bestResults, BestResultIndex(levelID, sectionID), 2);
}

namespace {

// Stores one best; the caller saves the table.
bool PutBest(std::array<float, GameData::kBestResultCount>& bests, int levelID, int sectionID, int offset,
             float value) {
    const int base = GameData::BestResultIndex(levelID, sectionID);
    if (base < 0) {
        Log::Error("GameData: no best results for stage " + std::to_string(levelID) + " section " +
                   std::to_string(sectionID));
        return false;
    }
    bests[std::size_t(base + offset)] = value;
    return true;
}

}  // namespace

void GameData::SetBestDistance(float distance, int levelID, int sectionID) {
    if (PutBest(bestResults, levelID, sectionID, 0, distance)) SaveBestResult();
}
void GameData::SetBestAvgSpeed(float avgSpeed, int levelID, int sectionID) {
    if (PutBest(bestResults, levelID, sectionID, 1, avgSpeed)) SaveBestResult();
}
void GameData::SetMostZombiesHit(float zombiesHit, int levelID, int sectionID) {
    if (PutBest(bestResults, levelID, sectionID, 2, zombiesHit)) SaveBestResult();
}

void GameData::SaveBestResult() {
    PrefsCodec::WriteFloatArray(Store(), SaveKeys::kBestResults,
                                std::vector<float>(bestResults.begin(), bestResults.end()));
}

void GameData::EnableMusic(bool isEnabled) {
    isMusicEnabled = isEnabled;
    PrefsCodec::WriteBool(Store(), SaveKeys::kIsMusicEnabled, isMusicEnabled);
}

void GameData::EnableSounds(bool isEnabled) {
    isSoundsEnabled = isEnabled;
    PrefsCodec::WriteBool(Store(), SaveKeys::kIsSoundsEnabled, isSoundsEnabled);
}

void GameData::EnableGhost(bool isEnabled) {
    isGhostEnabled = isEnabled;
    PrefsCodec::WriteBool(Store(), SaveKeys::kIsGhostEnabled, isGhostEnabled);
}

void GameData::SetFullScreen(bool on) {
    isFullScreen = on;
    PrefsCodec::WriteBool(Store(), SaveKeys::kFullScreen, isFullScreen);
}

bool GameData::LoadFullScreen() {
    LoadBool(Store(), SaveKeys::kFullScreen, isFullScreen);
    return isFullScreen;
}

void GameData::LoadControls(Input& input) {
    SettingsStore& s = Store();
    InputBindings bindings;
    std::string error;
    if (s.HasKey(SaveKeys::kControls) && !bindings.Decode(s.GetText(SaveKeys::kControls), error))
        Log::Error("Settings key \"" + std::string(SaveKeys::kControls) + "\" " + error + "; that line is left out");
    input.SetBindings(bindings);
    static int writer = 0;  // one writer, however often the controls are loaded
    input.OnBindingsChanged().Remove(writer);
    writer = input.OnBindingsChanged().Add(
        [&input] { Store().SetText(SaveKeys::kControls, input.Bindings().Encode()); });
}

void GameData::SetShowTutorial(bool show) {
    showTutorial = show;
    PrefsCodec::WriteBool(Store(), SaveKeys::kShowTutorial, showTutorial);
}

void GameData::SetIntro(bool show) {
    PrefsCodec::WriteBool(Store(), SaveKeys::kShowIntro, show);
    showIntro = show;
}

void GameData::SetOutro(bool show) {
    PrefsCodec::WriteBool(Store(), SaveKeys::kShowOutro, show);
    showOutro = show;
}

void GameData::SetIfGameIsFinished(bool isFinished) {
    PrefsCodec::WriteBool(Store(), SaveKeys::kIsGameFinished, isFinished);
    isGameFinished = isFinished;
}

}  // namespace hh
