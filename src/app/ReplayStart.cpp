/*
 * Turns a replay file into a decoded run and builds a save that matches the run's start. Read
 * returns the run, PrepareSave copies its fields into GameData, and SceneName names the scene to
 * open for it.
 */
#include "app/ReplayStart.h"

#include <fstream>
#include <iterator>

#include "core/BestRuns.h"
#include "core/GameData.h"
#include "core/RunRecordingCodec.h"

namespace hh {

std::optional<RunRecording> ReplayStart::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the replay " + path + " cannot be opened";
        return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string what;
    std::optional<RunRecording> run = RunRecordingCodec::Decode(bytes, what);
    // Decode's message follows the path directly, so it has to read as the rest of a sentence
    // about the file.
    if (!run) error = "the replay " + path + " " + what;
    return run;
}

void ReplayStart::PrepareSave(const RunRecording& run, SettingsStore& store) {
    // The store is switched first, so that the setters below write to it.
    GameData::UseStore(store);
    GameData::SetShowTutorial(false);
    GameData::SetIntro(false);
    GameData::SetActualLevelId(run.progressStage);
    GameData::SetActualSectionId(run.progressSection);
    GameData::UnlockCar(run.carIndex);
    GameData::SetActualCarIndex(run.carIndex);
    GameData::SetUpgradeLevels(run.carIndex, run.upgradeLevels);
    GameData::EnableSounds(run.soundsOn);
    GameData::EnableGhost(false);
}

std::string ReplayStart::SceneName(const RunRecording& run) { return BestRuns::GhostName(run.stage, run.section); }

}  // namespace hh
