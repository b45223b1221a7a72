/*
 * Turns calls on a weak handle into changes of the shared TweenCore: each method locks the handle,
 * does nothing if the core is gone, and the setters return the handle for chaining. Most methods
 * only write or read fields, which the next tick acts on; Complete and Kill(true) move the play
 * head at once and so run callbacks inside the call. Delay and loops are refused once the core is
 * locked, and Pause, Play and Kill skip nested tweens.
 */
#include "platform/tween/TweenControl.h"

#include "platform/os/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSequence.h"

#include <cmath>

namespace hh {
namespace {

double Seconds(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0; }

// A sequence derives its length from an element's delay and loops when it takes the element in, so
// a later change would no longer fit the timeline.
bool TimingFixed(const TweenCore& core, const char* what) {
    if (!core.locked) return false;
    Log::Warn("Tweens: " + std::string(what) + " of " + core.Describe() +
              " ignored: it is already playing or inside a sequence");
    return true;
}

}  // namespace

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    if (auto core = core_.lock(); core && !TimingFixed(*core, "delay")) core->delay = Seconds(seconds);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int count, TweenLoop type) {
    if (auto core = core_.lock(); core && !TimingFixed(*core, "loops")) {
        // Endless is stored as exactly -1 and a finite count is at least 1: -5 becomes -1, 0
        // becomes 1, 3 stays 3.
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetId(std::string id) {
    if (auto core = core_.lock()) core->id = std::move(id);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(const void* target) {
    if (auto core = core_.lock()) core->target = target;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetLink(std::weak_ptr<bool> alive) {
    if (auto core = core_.lock()) {
        core->link = std::move(alive);
        // An empty weak_ptr also reports itself expired, so this flag tells a tween without an
        // owner from one whose owner is gone.
        core->linked = true;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnStart(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onStart = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnUpdate(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> callback) {
    if (auto core = core_.lock()) core->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Pause() {
    if (auto core = core_.lock(); core && !core->IsNested()) core->paused = true;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Play() {
    if (auto core = core_.lock(); core && !core->IsNested()) core->paused = false;
    return Me();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    auto core = core_.lock();
    if (!core || core->IsNested()) return;
    // This must come before the flag is set, because a killed core ignores Complete.
    if (complete) core->Complete();
    core->killed = true;
}

template <class Self>
void TweenControl<Self>::Complete() {
    if (auto core = core_.lock()) core->Complete();
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
    auto core = core_.lock();
    return core && core->IsActive();
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    auto core = core_.lock();
    return core && core->IsActive() && !core->IsPaused();
}

template <class Self>
float TweenControl<Self>::Duration() const {
    auto core = core_.lock();
    return core ? static_cast<float>(core->duration) : 0.0f;
}

template <class Self>
float TweenControl<Self>::Elapsed() const {
    auto core = core_.lock();
    // The play head includes the delay and starts at -1: with a delay of 2, time 1.5 gives 0 and
    // time 3.5 gives 1.5.
    return core ? static_cast<float>(std::max(0.0, core->time - core->delay)) : 0.0f;
}

template class TweenControl<Tween>;
template class TweenControl<TweenSequence>;

}  // namespace hh
