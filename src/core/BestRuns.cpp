/*
 * Keeps one ghost per section in the store that GameData supplies. Offer loads the stored run,
 * lets Beats compare it with the new one, and encodes the winner under the section's GhostName.
 * SectionOfScene goes the other way, from a name of that form to its numbers.
 */
#include "core/BestRuns.h"

#include <cstdio>

#include "core/GameData.h"
#include "core/RunRecordingCodec.h"
#include "platform/os/Log.h"

namespace hh {

std::string BestRuns::GhostName(int stage, int section) {
    return "lvl_" + std::to_string(stage) + "_" + std::to_string(section);
}

bool BestRuns::SectionOfScene(const std::string& sceneName, int& stage, int& section) {
    // The length test comes first, so the fixed positions 4, 5 and 6 exist; stage and section are
    // one digit each.
    if (sceneName.size() != 7 || sceneName.rfind("lvl_", 0) != 0 || sceneName[5] != '_') return false;
    const int s = sceneName[4] - '0', c = sceneName[6] - '0';
    // Characters that are not digits also fail here: 'x' - '0' is 72. The outputs stay untouched
    // on failure.
    if (s < 1 || s > GameData::kStageCount || c < 1 || c > GameData::kSectionsPerStage) return false;
    stage = s;
    section = c;
    return true;
}

std::optional<RunRecording> BestRuns::Load(int stage, int section) {
    SettingsStore& store = GameData::Store();
    const std::string name = GhostName(stage, section);
    const std::optional<std::string> bytes = store.GetGhost(name);
    if (!bytes) return std::nullopt;
    std::string error;
    if (std::optional<RunRecording> run = RunRecordingCodec::Decode(*bytes, error)) {
        // A run that decodes but carries another section's numbers is handled like one that cannot
        // be decoded.
        if (run->stage == stage && run->section == section) return run;
        error = "holds a run of section " + std::to_string(run->stage) + "-" + std::to_string(run->section);
    }
    Log::Error("The ghost \"" + name + "\" of the save " + error + "; the section has no ghost until its next run");
    store.KeepCopyBeforeChange("the ghost \"" + name + "\" " + error);
    return std::nullopt;
}

bool BestRuns::Beats(const RunRecording& run, const RunRecording* best) {
    // One sample is not enough, even when the section has no best yet.
    if (run.samples.size() < 2) return false;
    if (!best) return true;
    // Finishing outranks any distance. Past this line both runs finished or neither did, so time
    // or distance alone decides.
    if (run.finished != best->finished) return run.finished;
    return run.finished ? run.time < best->time : run.distance > best->distance;
}

bool BestRuns::Offer(const RunRecording& run) {
    const std::optional<RunRecording> best = Load(run.stage, run.section);
    if (!Beats(run, best ? &*best : nullptr)) return false;
    GameData::Store().SetGhost(GhostName(run.stage, run.section), RunRecordingCodec::Encode(run));
    char what[64];
    // The same flag picks format and value, so they always match.
    std::snprintf(what, sizeof what, run.finished ? "finished in %.2f s" : "%.1f units",
                  run.finished ? run.time : run.distance);
    Log::Info("the run is the best of section " + std::to_string(run.stage) + "-" + std::to_string(run.section) + " (" +
              what + "); its ghost is kept");
    return true;
}

}  // namespace hh
