#pragma once

namespace hh {

// Where the loop is in its frame: reading input, in a physics step, in the Update pass, or after it
// (routines, LateUpdate, tweens, drawing, end-of-frame routines).
enum class FramePhase { Input, FixedStep, Update, Late };

// The process-wide clock. The loop advances it; behaviours read it.
// Scaled values follow the time scale (0 while paused, 0.15 in slow motion); unscaled ones never do.
class Time {
public:
    // Scaled seconds of this frame; inside a physics step, the step's length in game time.
    static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }  // seconds of one physics step (unscaled)
    static float TimeSinceStart() { return time_; }            // scaled seconds since start
    static float RealtimeSinceStartup() { return realtime_; }  // unscaled seconds since start
    static float TimeScale() { return timeScale_; }
    static long FrameCount() { return frameCount_; }
    static int TargetFrameRate() { return targetFrameRate_; }
    static bool InFixedStep() { return inFixedStep_; }
    static FramePhase Phase() { return inFixedStep_ ? FramePhase::FixedStep : phase_; }
    // Inside a physics step: which of this frame's steps it is, from 0.
    static int StepOfFrame() { return stepOfFrame_; }

    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // The step is chosen once per process (60 or 30 steps a second); later calls are allowed but the loop
    // reads it at each frame.
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the loop only.
    static void BeginFrame(float unscaledSeconds);
    static void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }
    static void SetPhase(FramePhase phase) { phase_ = phase; }
    static void SetStepOfFrame(int step) { stepOfFrame_ = step; }
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 1.0f / 60.0f;
    static inline float time_ = 0.0f;
    static inline float realtime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline long frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool inFixedStep_ = false;
    static inline FramePhase phase_ = FramePhase::Input;
    static inline int stepOfFrame_ = 0;
};

}  // namespace hh
