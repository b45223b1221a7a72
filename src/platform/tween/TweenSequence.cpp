/*
 * Builds a sequence's timeline through its handle. Each call first passes Building, which turns
 * away a locked sequence, then works out a start time from the timeline as it stands and hands the
 * element to TweenSequenceCore. The result therefore depends on call order. A refusal is logged
 * and the chain carries on without that element.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/os/Log.h"
#include "platform/tween/TweenSequenceCore.h"

#include <cmath>

namespace hh {
namespace {

double Seconds(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0; }

// The sequence behind a handle, or null with a log line when it can no longer be built.
std::shared_ptr<TweenSequenceCore> Building(const std::weak_ptr<TweenCore>& handle, const char* what) {
    // The cast is unchecked and relies on TweenSequence handles being made only around a
    // TweenSequenceCore.
    auto core = std::static_pointer_cast<TweenSequenceCore>(handle.lock());
    if (core && core->locked) {
        Log::Warn("Tweens: " + std::string(what) + " on " + core->Describe() +
                  " refused: the sequence has already started or is inside another sequence");
        return nullptr;
    }
    return core;
}

enum class Place { End, WithLast, At };

// After appending A (2 s) and B (1 s), the length is 3 and the last start is 2, so a further
// Append starts at 3 while a Join starts at 2 beside B.
void Put(const std::weak_ptr<TweenCore>& handle, const char* what, const std::weak_ptr<TweenCore>& element, Place place,
         double at = 0.0) {
    auto core = Building(handle, what);
    if (!core) return;
    if (place == Place::End) at = core->duration;
    if (place == Place::WithLast) at = core->LastStart();
    // Add fills this in when it refuses, so it is read only after a false result.
    const char* why = nullptr;
    if (!core->Add(at, element.lock(), why))
        Log::Warn("Tweens: " + std::string(what) + " on " + core->Describe() + " refused: " + why);
}

}  // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    Put(core_, "Append", tween.core_, Place::End);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    Put(core_, "Join", tween.core_, Place::WithLast);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween) {
    Put(core_, "Insert", tween.core_, Place::At, Seconds(atSeconds));
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // An interval lengthens the timeline but leaves the last start alone: after a 2 s tween at 0
    // and an interval of 1, Append starts at 3 and Join still starts at 0.
    if (auto core = Building(core_, "AppendInterval")) core->AddInterval(Seconds(seconds));
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    // The callback takes no time, so a following Append starts at the same moment.
    if (auto core = Building(core_, "AppendCallback")) core->AddCallback(core->duration, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto core = Building(core_, "InsertCallback")) core->AddCallback(Seconds(atSeconds), std::move(callback));
    return *this;
}

}  // namespace hh
