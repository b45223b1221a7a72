#pragma once
#include <functional>
#include <memory>
#include <string>

namespace hh {

class TweenCore;
class TweenService;
class TweenSequence;

// How a tween with more than one loop plays its later loops.
enum class TweenLoop {
    Restart,  // every loop runs from the start value to the end value again
    Yoyo,     // odd loops run back from the end value to the start value, retracing the same curve
};

// The options and controls shared by tweens and sequences. A handle is weak: once its tween has
// finished or been killed (or the service is gone) every call is a harmless no-op and the queries
// answer "not active". Setters chain: tweens.To(...).SetDelay(1).SetId("BGM").OnComplete(...).
//
// Tweens inside a sequence are driven by it: Pause, Play, Kill and Complete on them do nothing (control
// the sequence instead), and their timing (delay, loops) can no longer change once they are in one.
template <class Self>
class TweenControl {
public:
    // Seconds of real time before the first loop starts; counted once, not per loop.
    Self& SetDelay(float seconds);
    // count 1 plays once; -1 (any negative) loops until killed or completed; 0 counts as 1.
    Self& SetLoops(int count, TweenLoop type = TweenLoop::Restart);
    // Finds the tween through TweenService's Kill/Complete/IsTweening/Pause/Play by id.
    Self& SetId(std::string id);
    // The object being animated; finds the tween through the service's by-target controls.
    Self& SetTarget(const void* target);
    // Ties the tween to an owner's life token (a component's or object's AliveToken()): once the owner is
    // destroyed the tween is killed without callbacks, so getters and setters never reach a freed object.
    Self& SetLink(std::weak_ptr<bool> alive);
    // Once, when the delay is over and the first value is about to be applied.
    Self& OnStart(std::function<void()> callback);
    // After every applied value (every tick while it plays).
    Self& OnUpdate(std::function<void()> callback);
    // Once, when the last loop ends or Complete() is called; never on Kill().
    Self& OnComplete(std::function<void()> callback);

    Self& Pause();
    Self& Play();
    // Removes the tween. With complete = true it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (an endless tween: the end of its current forward pass),
    // applies that value and runs OnComplete once.
    void Complete();

    // Not yet finished or killed (a tween waiting out its delay or paused is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop (of a sequence: its timeline), delay not included.
    float Duration() const;
    // Seconds played since the delay ended, across loops.
    float Elapsed() const;

protected:
    TweenControl() = default;
    explicit TweenControl(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    Self& Me() { return static_cast<Self&>(*this); }

    std::weak_ptr<TweenCore> core_;

    friend class TweenService;
    friend class TweenSequence;
};

class Tween;
extern template class TweenControl<Tween>;
extern template class TweenControl<TweenSequence>;

}  // namespace hh
