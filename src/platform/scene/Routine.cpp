/*
 * Resumes a suspended routine by one step and logs an exception that escapes it; the coroutine
 * then goes to its final suspend point, so the routine counts as done.
 */
#include "platform/scene/Routine.h"

#include <exception>

#include "platform/os/Log.h"
#include "platform/scene/Time.h"

namespace hh {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine stopped on an exception: ") + e.what());
    } catch (...) { Log::Error("a routine stopped on an unknown exception"); }
}

bool RoutineState::Step() {
    if (IsDone()) return false;
    lastStepFrame_ = Time::FrameCount();
    // Reset before resuming, so that the last wait cannot linger; an awaitable reached during the
    // step overwrites it.
    handle_.promise().wait = RoutineWait::NextFrame;
    handle_.resume();
    return !handle_.done();
}

}  // namespace hh
