#pragma once

namespace hh {

// Starting the section again at once, from the retry key, the pause window's restart button or the result
// screen's retry button: the stage scene is built again at the end of the frame, with no fade to black
// first and no loading scene, and the new run lifts its fader straight away.
class RunRestart {
public:
    RunRestart() = delete;

    // Stops every tween, undoes a pause or slow motion and reloads the active scene.
    static void Restart();
    // True once, for the run that a restart opened.
    static bool TakeRestarted();
    // Whether the result screen can offer a retry: the scene played is the section the progress stands
    // at. A finished section has moved the progress on, and replaying it would count it twice; the
    // tutorial is played once.
    static bool RetryOffered();

private:
    static inline bool restarted_ = false;
};

}  // namespace hh
