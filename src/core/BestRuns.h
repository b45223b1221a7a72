#pragma once
#include <optional>
#include <string>

#include "core/RunRecording.h"

namespace hh {

// The best run of each section, kept in the save as the section's ghost: the finished run with the
// shortest time or, while the section has no finished run, the run that went farthest.
class BestRuns {
public:
    BestRuns() = delete;

    // The ghost's name in the save: "lvl_<stage>_<section>".
    static std::string GhostName(int stage, int section);
    // The section a stage scene's name ("lvl_2_3") stands for; false for any other name.
    static bool SectionOfScene(const std::string& sceneName, int& stage, int& section);
    // The section's best run, or nothing. One that cannot be read is said in the log, the save keeps a
    // copy of it, and the section counts as having none (the next run takes its place).
    static std::optional<RunRecording> Load(int stage, int section);
    // Whether the run beats the best one (any run with a sample beats none; a tie keeps the best).
    static bool Beats(const RunRecording& run, const RunRecording* best);
    // Stores the run as its section's ghost when it beats the stored one; true when it did.
    static bool Offer(const RunRecording& run);
};

}  // namespace hh
