/*
 * Plays a recorded list of control events back into the car and the level's UI. Four passes of the
 * frame, input, fixed step, update and late update, call UseDue, which hands out the events due by
 * then. They share one cursor, next_, so an event is used at most once, by the first pass that
 * finds it due. The list must be sorted by frame, phase and step, because the scan stops at the
 * first event that is not due.
 */
#include "flow/RunReplayer.h"

#include "flow/LevelController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "ui/level/LevelUIController.h"
#include "vehicle/CarController.h"

namespace hh {

void RunReplayer::Awake() {
    // Recorded frame 0 is the frame after this one: waking in frame 100 gives 101, and the count
    // is -1 until then.
    firstFrame_ = Time::FrameCount() + 1;
    active_ = this;
}

void RunReplayer::OnDestroy() {
    // A replayer that woke later has already taken the slot and must keep it.
    if (active_ == this) active_ = nullptr;
}

void RunReplayer::UseInputOfFrame() {
    if (active_ && active_->Object().ActiveInHierarchy()) active_->UseDue(FramePhase::Input, 0);
}

void RunReplayer::FixedUpdate() { UseDue(FramePhase::FixedStep, Time::StepOfFrame()); }
void RunReplayer::Update() { UseDue(FramePhase::Update, 0); }
void RunReplayer::LateUpdate() { UseDue(FramePhase::Late, 0); }

void RunReplayer::UseDue(FramePhase phase, int step) {
    CarController* car = level ? level->carController : nullptr;
    // The cursor stays put here, so events that come due without a car are used late, not lost.
    if (!run || !car) return;
    const long frame = Time::FrameCount() - firstFrame_;
    while (next_ < run->controls.size()) {
        const RunControlEvent& e = run->controls[next_];
        // At step 1 of frame 12, events of frame 12 steps 0 and 1 are due and step 2 waits.
        // Anything left from an earlier frame or phase is caught up.
        const bool due = e.frame < frame || (e.frame == frame &&
                                             (e.phase < phase || (e.phase == phase &&
                                                                  (phase != FramePhase::FixedStep || e.step <= step))));
        if (!due) break;
        ++next_;
        switch (e.control) {
            case RunControl::GasDown: car->GasDown(); break;
            case RunControl::GasUp: car->GasUp(); break;
            case RunControl::TurboDown: car->TurboDown(); break;
            case RunControl::TurboUp: car->TurboUp(); break;
            case RunControl::TurnLeft: car->TurnLeft(); break;
            case RunControl::TurnRight: car->TurnRight(); break;
            case RunControl::TurnUp: car->TurnUp(); break;
            default: UseSwitch(e.control); break;
        }
    }
}

void RunReplayer::UseSwitch(RunControl control) {
    LevelUIController* ui = level ? level->levelUIController : nullptr;
    if (!ui) return;
    switch (control) {
        case RunControl::Pause: ui->CallPauseMenu(); break;
        case RunControl::Resume: ui->ContinuePlay(); break;
        case RunControl::MusicSwitch: ui->MusicButtonPressed(); break;
        case RunControl::SoundSwitch: ui->SoundButtonPressed(); break;
        default: break;
    }
}

}  // namespace hh
