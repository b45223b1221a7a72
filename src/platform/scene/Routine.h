#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace hh {

class Behaviour;

// What a suspended routine waits for before its next step.
enum class RoutineWait { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };

// The return type of a routine: a coroutine that a behaviour owns and the loop steps.
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::NextFrame;
        float remaining = 0.0f;
        std::function<bool()> until;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitables.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextFrame; }
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
    void await_resume() const noexcept {}
};
// Seconds of game time: follows the time scale, so a pause freezes it.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::ScaledSeconds;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};
// Seconds of real time: ignores the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait::RealSeconds;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};
// Checked once a frame in the routine pass.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// The running state of one routine. Stopping keeps the coroutine frame, so starting it again resumes it
// after the step where it stopped.
class RoutineState {
public:
    explicit RoutineState(Routine::Handle h) : handle_(h) {}
    ~RoutineState() {
        if (handle_) handle_.destroy();
    }
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;

    bool IsDone() const { return !handle_ || handle_.done(); }
    bool IsRunning() const { return running_ && !IsDone(); }

private:
    friend class Behaviour;
    // Runs one step now. Returns false when the routine has finished.
    bool Step();
    // Destroys the frame: the routine can never run again.
    void End() {
        if (handle_) handle_.destroy();
        handle_ = {};
        running_ = false;
    }

    Routine::Handle handle_;
    bool running_ = false;
    long lastStepFrame_ = -1;
};

using RoutineHandle = std::shared_ptr<RoutineState>;

}  // namespace hh
