/*
 * Keeps a behaviour's routines and decides when each takes its next step. A started routine is
 * registered, stepped at once, and then stepped from StepRoutines, which the loop runs once after
 * Update and once after rendering. Stopping only pauses a routine; ending it is final, and
 * finished ones are dropped after a pass.
 */
#include "platform/scene/Behaviour.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace hh {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto handle = std::make_shared<RoutineState>(routine.Release());
    if (!Object().ActiveInHierarchy()) {
        handle->End();  // a routine cannot start on an inactive object
        return handle;
    }
    Register(handle);
    StartRoutine(handle);
    return handle;
}

// Safe to repeat for a handle: the search keeps it from being listed, and so stepped, twice.
void Behaviour::Register(const RoutineHandle& handle) {
    if (std::find(routines_.begin(), routines_.end(), handle) == routines_.end()) routines_.push_back(handle);
    if (!routineListed_) OwnerScene().ListRoutineOwner(*this);
}

void Behaviour::StartRoutine(const RoutineHandle& handle) {
    if (!handle || handle->IsDone() || !Object().ActiveInHierarchy()) return;
    Register(handle);
    handle->running_ = true;
    handle->Step();
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // The handle stays in routines_, so StartRoutine can set the flag again and carry on.
    if (handle) handle->running_ = false;
}

void Behaviour::StopAllRoutines() {
    for (auto& r : routines_) r->running_ = false;
}

bool Behaviour::HasRunningRoutines() const {
    return std::any_of(routines_.begin(), routines_.end(), [](const RoutineHandle& r) { return r->IsRunning(); });
}

void Behaviour::EndAllRoutines() {
    // The list is emptied before the first End, so whatever ending a routine sets off cannot
    // disturb this loop.
    auto ended = std::move(routines_);
    routines_.clear();
    for (auto& r : ended) r->End();
}

void Behaviour::StepRoutines(bool endOfFrame) {
    const long frame = Time::FrameCount();
    // Index loop: a step may start new routines on this behaviour.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // A copy of the handle keeps the state alive if the step makes the vector grow or
        // EndAllRoutines empties it.
        RoutineHandle r = routines_[i];
        if (!r->IsRunning()) continue;
        if (!Object().ActiveInHierarchy()) return;
        auto& promise = r->handle_.promise();
        bool due = false;
        if (endOfFrame) {
            // A routine already stepped this frame waits for the next one, and its timer does not
            // count down either. The end-of-frame pass has no such test, so a routine begun in
            // Update can still continue there in the same frame.
            due = promise.wait == RoutineWait::EndOfFrame;
        } else if (r->lastStepFrame_ != frame) {
            switch (promise.wait) {
                case RoutineWait::NextFrame: due = true; break;
                case RoutineWait::EndOfFrame: break;
                case RoutineWait::ScaledSeconds:
                    // A wait of 0.05 s at 0.02 s a frame leaves 0.03, 0.01, then -0.01, so it is
                    // due on the third count.
                    promise.remaining -= Time::DeltaTime();
                    due = promise.remaining <= 0.0f;
                    break;
                case RoutineWait::RealSeconds:
                    promise.remaining -= Time::UnscaledDeltaTime();
                    due = promise.remaining <= 0.0f;
                    break;
                case RoutineWait::Until: due = !promise.until || promise.until(); break;
            }
        }
        if (due) r->Step();
    }
    std::erase_if(routines_, [](const RoutineHandle& r) { return r->IsDone(); });
}

}  // namespace hh
