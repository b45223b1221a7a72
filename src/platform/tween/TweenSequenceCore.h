#pragma once
#include "platform/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace hh {

// A timeline of nested tweens and callbacks that plays as one tween; its `duration` is the timeline's
// length. Elements are kept in order of their start time (ties in the order added): going forward they
// are moved first to last, going backward last to first, so when two of them animate the same value the
// one later on the timeline has the last word.
class TweenSequenceCore final : public TweenCore {
public:
    // Each returns false (and changes nothing) when the element cannot go in; `why` says what is wrong.
    bool Add(double at, std::shared_ptr<TweenCore> tween, const char*& why);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds) { duration += seconds; }
    // Start time of the element added last, where Join puts the next one.
    double LastStart() const { return lastStart_; }

    void GoTo(double t) override;
    void Rewind() override;
    void Lock() override;

private:
    struct Entry {
        double at = 0.0;                   // start on the timeline, seconds
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool fired = false;  // callback already run on this pass
    };

    // Moves every element to timeline position p. Returns false when interrupted.
    bool Render(double p, unsigned move);
    bool RewindEntries(unsigned move);

    std::vector<Entry> entries_;
    double lastStart_ = 0.0;
    double pos_ = -1.0;     // timeline position last rendered; -1 before the first
    int renderedLoop_ = 0;  // the loop the elements currently show
};

}  // namespace hh
