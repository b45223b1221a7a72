#pragma once
#include <string>

#include "core/RunRecording.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

namespace hh {

class CarController;
class LevelController;

// Records the run of a stage scene as it is driven: the frame times and the car's controls from the
// scene's first frame, and the car's poses at every physics step from the first gas press. At the run's
// end it offers the run as its section's best (see BestRuns) and writes it to the file of --record.
class RunRecorder : public Behaviour {
public:
    // The file of --record; empty: none.
    static inline std::string recordFile;
    // The run being replayed (--replay), or null. Its seed and its frame times start the scene.
    static inline const RunRecording* replay = nullptr;
    // Runs of this process that have ended, recorded or replayed (--quit-after-run stops after the first).
    static inline int runsEnded = 0;

    // Seeds the random source for a stage scene about to be built, with a seed drawn from it (or the
    // replay's), so that the run can be started again from that seed alone.
    static void SeedRun();

    // Set by the scene builder before the object wakes.
    std::string sceneName;  // "lvl_2_3"
    LevelController* level = nullptr;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // The run is over (called by the run controller, inside the group of writes of its results).
    void RunEnded(bool finished, float distance, float time);
    const RunRecording& Recording() const { return run_; }

private:
    int FrameOfScene() const;
    void Note(RunControl control);
    // `how` the run ended, for the log: finished, lost, or left before its end.
    void End(const char* how, bool finished, float distance, float time);
    void Close();
    void EndReplayPastItsFrames();

    // World units between a replayed car and its recorded place that are more than the recording's rounding.
    static constexpr float kSameCarDistance = 0.05f;

    static inline std::uint64_t seed_ = 0;
    RunRecording run_;
    // Weak: as the scene unloads, the car and the run controller may go before the recorder.
    ObjectRef<CarController> car_;
    ObjectRef<LevelController> level_;
    // Where the run was at the last step and frame, for a run left before its end.
    float lastDistance_ = 0.0f;
    float lastTime_ = 0.0f;
    bool started_ = false;  // the first gas press has come
    long firstFrame_ = 0;
    bool section_ = false;  // a stage section (not the tutorial)
    bool ended_ = false;
    bool closed_ = false;
    bool parted_ = false;
};

}  // namespace hh
