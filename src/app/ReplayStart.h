#pragma once
#include <optional>
#include <string>

#include "core/RunRecording.h"

namespace hh {

class SettingsStore;

// What --replay needs before its scene is built: the recorded run read from its file, and a save that
// starts the run where it started (kept in memory, so that the player's save is not touched).
class ReplayStart {
public:
    ReplayStart() = delete;

    // The run in the file; nothing, with a line naming the file and what is wrong in `error`, for a file
    // that cannot be read or is not a whole recorded run.
    static std::optional<RunRecording> Read(const std::string& path, std::string& error);
    // Writes the run's progress, car, upgrade levels and sound switch to `store`, which the game then uses.
    static void PrepareSave(const RunRecording& run, SettingsStore& store);
    // "lvl_<stage>_<section>".
    static std::string SceneName(const RunRecording& run);
};

}  // namespace hh
