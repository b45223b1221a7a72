#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh {
namespace {
// Float frame times add up a hair short of round durations; that close to the end counts as the end.
constexpr double kEndSnap = 1e-6;
}  // namespace

bool TweenCore::IsActive() const {
    if (killed) return false;
    if (auto p = parent.lock()) return p->IsActive();
    return !completed;
}

double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

bool TweenCore::IsPaused() const {
    if (paused) return true;
    auto p = parent.lock();
    return p && p->IsPaused();
}

std::string TweenCore::Describe() const { return id.empty() ? std::string("a tween") : "tween '" + id + "'"; }

void TweenCore::Advance(double seconds) {
    if (paused || !IsActive()) return;
    Lock();
    double to = std::max(time, 0.0) + seconds;
    const double span = Span();
    if (std::isfinite(span) && span - to < kEndSnap) to = span;
    GoTo(to);
}

void TweenCore::Complete() {
    // A Complete from inside its own completion (an OnUpdate asking again) is already being done.
    if (!IsActive() || IsNested() || completing_) return;
    completing_ = true;
    Lock();
    if (loops < 0) {
        // An endless tween ends at the end of its current forward pass.
        int loop = 0;
        double local = 0.0;
        Split(std::max(time, 0.0), loop, local);
        loops = Backward(loop) ? loop + 2 : loop + 1;
    }
    GoTo(Span());
    completing_ = false;
}

void TweenCore::Split(double t, int& loop, double& local) const {
    const double u = std::max(0.0, t - delay);
    if (duration <= 0.0) {
        loop = 0;
        local = 0.0;
        return;
    }
    if (loops == 1) {  // the common case, without a division
        loop = 0;
        local = std::min(u, duration);
        return;
    }
    if (loops > 1 && u >= duration * loops) {
        loop = loops - 1;
        local = duration;
        return;
    }
    const double n = std::floor(u / duration);
    loop = static_cast<int>(std::min(n, static_cast<double>(std::numeric_limits<int>::max() - 2)));
    local = std::clamp(u - n * duration, 0.0, duration);
}

void TweenCore::GoTo(double t) {
    t = std::clamp(t, 0.0, Span());
    const unsigned move = ++moves_;
    time = t;
    if (!started) {
        if (t < delay) return;  // still waiting out the delay
        started = true;
        Capture();
        if (onStart) {
            onStart();
            if (Interrupted(move)) return;
        }
    }
    int loop = 0;
    double local = 0.0;
    Split(t, loop, local);
    const double progress = duration > 0.0 ? local / duration : 1.0;
    Apply(EaseValue(ease, static_cast<float>(Backward(loop) ? 1.0 - progress : progress)));
    if (onUpdate) {
        onUpdate();
        if (Interrupted(move)) return;
    }
    FinishMove(t);
}

void TweenCore::FinishMove(double t) {
    if (t < Span()) {
        completed = false;
        return;
    }
    if (completed) return;
    completed = true;
    if (onComplete) onComplete();
}

void TweenCore::Lock() {
    locked = true;
    if (duration <= 0.0) loops = 1;  // a zero-length loop cannot repeat
}

void TweenCore::Rewind() {
    if (started && time >= 0.0) GoTo(0.0);
    time = -1.0;
    completed = false;
}

}  // namespace hh
