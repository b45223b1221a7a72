#pragma once
#include "platform/tween/Tween.h"

#include <functional>

namespace hh {

// A handle to a timeline of tweens, callbacks and pauses that plays as one tween (TweenService::
// NewSequence). Build it right away: once it has been ticked, completed or put into another sequence it
// is locked and further Append/Join/Insert calls are refused with a log line. A tween put into a sequence
// leaves the service's own list and is driven only by the sequence; it cannot be in two sequences, and
// endless tweens cannot go in at all. Each element's own delay counts as part of its time on the
// timeline. In Restart loops every element plays again from its start; in Yoyo loops the timeline runs
// backward on odd loops. An element's OnStart runs once, the first time the timeline reaches it; its
// OnComplete and the sequence's callbacks run each time the timeline passes them going forward. A
// sequence has no easing of its own; its elements carry theirs.
class TweenSequence : public TweenControl<TweenSequence> {
public:
    TweenSequence() = default;

    // After everything already on the timeline.
    TweenSequence& Append(const Tween& tween);
    // At the same time as the last tween or callback added.
    TweenSequence& Join(const Tween& tween);
    // At a given time of the timeline (seconds from its start).
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    // Empty time at the end of the timeline.
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // A sequence can itself be appended to another sequence.
    operator Tween() const { return Tween(core_); }

private:
    explicit TweenSequence(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}
    friend class TweenService;
};

}  // namespace hh
