#pragma once
#include "platform/tween/Ease.h"
#include "platform/tween/TweenControl.h"

#include <functional>
#include <memory>
#include <string>

namespace hh {

// The state of one tween, owned by TweenService (top level) or by its sequence (nested); handles hold it
// weakly. On its own (no value) it is a pause on a timeline or a delayed call; TweenValueCore animates a
// value and TweenSequenceCore drives a timeline of others.
//
// Every move of the play head goes through GoTo. Callbacks may kill, complete or create tweens at will:
// after each callback GoTo checks whether it was killed or moved again from inside (a re-entrant
// Complete) and then stops, so nothing runs twice and nothing runs after a kill.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    double delay = 0.0;     // seconds before the first loop
    double duration = 0.0;  // seconds of one loop
    int loops = 1;          // -1: endless
    TweenLoop loopType = TweenLoop::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    std::string id;
    const void* target = nullptr;
    // The owner's life: when it expires (its object was destroyed) the tween is killed quietly.
    std::weak_ptr<bool> link;
    bool linked = false;
    std::function<void()> onStart, onUpdate, onComplete;

    // State.
    double time = -1.0;      // play head in seconds, delay included; -1 before it was first placed
    bool started = false;    // OnStart has run, start value taken
    bool completed = false;  // play head at the end (a nested tween is reset when its sequence loops)
    bool killed = false;
    bool paused = false;
    bool locked = false;              // timing fixed: it has been ticked or put into a sequence
    std::weak_ptr<TweenCore> parent;  // the sequence it is in, if any

    bool IsNested() const { return !parent.expired(); }
    // Neither finished nor killed, nor is any sequence it is in.
    bool IsActive() const;
    // Delay plus all loops; infinite for endless tweens.
    double Span() const;
    // Paused itself or through the sequence it is in.
    bool IsPaused() const;
    std::string Describe() const;

    // Called by TweenService once per tick for live top-level tweens.
    void Advance(double seconds);
    // Jumps to the end (see TweenControl::Complete); nested tweens are completed by their sequence only.
    void Complete();
    // Moves the play head to t (clamped to 0..Span), applying values and running callbacks.
    virtual void GoTo(double t);
    // Back to before its first placement, start values applied again, for a Restart loop of its sequence.
    virtual void Rewind();
    // Fixes the timing; called on the first tick and when put into a sequence.
    virtual void Lock();

protected:
    // Reads the start value (and makes a relative end absolute) when the tween starts.
    virtual void Capture() {}
    // Applies the value at eased fraction f (0 start, 1 end; may overshoot).
    virtual void Apply(float) {}
    // True when the tween was killed or moved again while a callback of move number `move` ran.
    bool Interrupted(unsigned move) const { return moves_ != move || !IsActive(); }
    // Loop index and seconds into that loop at play head t.
    void Split(double t, int& loop, double& local) const;
    bool Backward(int loop) const { return loopType == TweenLoop::Yoyo && loop % 2 == 1; }
    // Last step of a move: at the end, OnComplete (once until the play head leaves the end again, which
    // only a looping sequence does to its elements).
    void FinishMove(double t);

    unsigned moves_ = 0;
    bool completing_ = false;
};

}  // namespace hh
