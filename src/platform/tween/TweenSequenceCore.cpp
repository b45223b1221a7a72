/*
 * Plays a timeline by turning the sequence's play head into a loop and a position, then moving the
 * entries to that position. Add and AddCallback fill the entries until Lock sorts them; GoTo then
 * plays out loops that were passed and renders the current one. User callbacks can run at nearly
 * every step, so each step checks the move number and stops if the sequence was killed or moved
 * meanwhile.
 */
#include "platform/tween/TweenSequenceCore.h"

#include <algorithm>

namespace hh {
namespace {
// A tick that jumps across more loops than this skips the ones in between.
constexpr int kMaxLoopsPerMove = 64;
}  // namespace

bool TweenSequenceCore::Add(double at, std::shared_ptr<TweenCore> tween, const char*& why) {
    if (!tween) why = "it no longer exists";
    else if (locked) why = "the sequence has already started or is inside another sequence";
    else if (tween.get() == this) why = "a sequence cannot contain itself";
    else if (!tween->IsActive()) why = "it has finished or been killed";
    else if (tween->IsNested()) why = "it is already in a sequence";
    else if (tween->locked) why = "it has already started playing";
    else if (tween->loops < 0) why = "endless tweens cannot go into a sequence";
    else why = nullptr;
    if (why) return false;

    // The element's timing is fixed before its span goes into the length below. The parent link
    // makes the service stop driving it, and is weak so that sequence and element do not keep each
    // other alive.
    tween->Lock();
    tween->parent = weak_from_this();
    at = std::max(at, 0.0);
    // An element at 2 with a delay of 0.5 and two loops of 1 s ends at 4.5, so a timeline of 3
    // grows to 4.5.
    duration = std::max(duration, at + tween->Span());
    lastStart_ = at;
    entries_.push_back(Entry{at, std::move(tween), {}, false});
    return true;
}

void TweenSequenceCore::AddCallback(double at, std::function<void()> callback) {
    at = std::max(at, 0.0);
    duration = std::max(duration, at);
    lastStart_ = at;
    entries_.push_back(Entry{at, nullptr, std::move(callback), false});
}

void TweenSequenceCore::Lock() {
    // GoTo calls this on each move; returning early keeps the entries from being sorted again
    // while Render walks them.
    if (locked) return;
    TweenCore::Lock();
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

void TweenSequenceCore::GoTo(double t) {
    Lock();
    t = std::clamp(t, 0.0, Span());
    const unsigned move = ++moves_;
    time = t;
    if (!started) {
        if (t < delay) return;  // still waiting out the delay
        started = true;
        if (onStart) {
            onStart();
            if (Interrupted(move)) return;
        }
    }
    int loop = 0;
    double local = 0.0;
    Split(t, loop, local);
    // Going from loop 0 to loop 100 continues from loop 99, so callbacks in the skipped loops do
    // not run.
    if (loop - renderedLoop_ > kMaxLoopsPerMove) renderedLoop_ = loop - 1;
    // With three Restart loops of 2 s, a move from 1.5 to 4.5 renders 2, rewinds, renders 2,
    // rewinds and then renders 0.5, so callbacks in the loops passed still run. Yoyo needs no
    // rewind, since the entries already stand where the next loop begins.
    while (renderedLoop_ < loop) {
        // Play out the loop the elements are in, then turn around or start over.
        if (!Render(Backward(renderedLoop_) ? 0.0 : duration, move)) return;
        ++renderedLoop_;
        if (loopType == TweenLoop::Restart && !RewindEntries(move)) return;
    }
    if (!Render(Backward(loop) ? duration - local : local, move)) return;
    if (onUpdate) {
        onUpdate();
        if (Interrupted(move)) return;
    }
    FinishMove(t);
}

bool TweenSequenceCore::Render(double p, unsigned move) {
    const bool forward = p >= pos_;
    pos_ = p;
    const auto step = [&](Entry& e) {
        if (e.callback) {
            if (forward && !e.fired && e.at <= p) {
                e.fired = true;
                e.callback();
            } else if (!forward && (e.at > p || p <= 0.0)) {
                // Moving back past a callback arms it for the next forward pass. One at time 0 can
                // never lie after p, hence the separate test for the start.
                e.fired = false;
            }
            return;
        }
        TweenCore& tween = *e.tween;
        // Waiting until the timeline arrives lets the tween read its start value then, after
        // earlier elements have changed it.
        if (tween.time < 0.0 && p < e.at) return;  // not reached yet
        const double local = std::clamp(p - e.at, 0.0, tween.Span());
        // An element that has ended keeps the same clamped time, so it does not apply its value
        // again on each tick and overwrite a later element.
        if (local != tween.time) tween.GoTo(local);
    };
    // Index loops: callbacks may not add elements (the sequence is locked), but stay safe anyway.
    if (forward) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            step(entries_[i]);
            if (Interrupted(move)) return false;
        }
    } else {
        for (size_t i = entries_.size(); i-- > 0;) {
            step(entries_[i]);
            if (Interrupted(move)) return false;
        }
    }
    return true;
}

bool TweenSequenceCore::RewindEntries(unsigned move) {
    // Last to first, so the earliest element writes last: for a value going 0 to 1 and then 1 to
    // 5, the rewind applies 1, then 0.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.tween) e.tween->Rewind();
        e.fired = false;
        if (Interrupted(move)) return false;
    }
    // Below any valid position, so the next Render counts as forward even at 0 and runs callbacks
    // placed there.
    pos_ = -1.0;
    return true;
}

void TweenSequenceCore::Rewind() {
    // The current move number is passed because a rewind is not a move of its own; started stays
    // set, so OnStart does not run again.
    RewindEntries(moves_);
    renderedLoop_ = 0;
    time = -1.0;
    completed = false;
}

}  // namespace hh
