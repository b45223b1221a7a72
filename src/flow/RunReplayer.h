#pragma once
#include "core/RunRecording.h"
#include "platform/scene/Behaviour.h"

namespace hh {

class LevelController;

// Drives a stage scene's car with the controls of a recorded run (--replay), pauses and resumes it and
// flips its sound switches as the player did, each at the moment of the
// frame it was used in: those of the input and of a physics step before that step's driving, those of
// the Update pass in it, the rest after it. The frame times themselves come from the app's loop.
class RunReplayer : public Behaviour {
public:
    // Set by the scene builder before the object wakes.
    const RunRecording* run = nullptr;
    LevelController* level = nullptr;

    // Uses what the player did during the input pass (a focus change pausing the run), before the frame's
    // physics steps are counted, as the recorded frame did; the app's input pass calls it in a replay.
    static void UseInputOfFrame();

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Uses the controls due by the given moment of the current frame.
    void UseDue(FramePhase phase, int step);
    // The pause window and the sound switches, as the player used them.
    void UseSwitch(RunControl control);

    static inline RunReplayer* active_ = nullptr;  // the replayer of the stage being replayed
    long firstFrame_ = 0;
    std::size_t next_ = 0;
};

}  // namespace hh
