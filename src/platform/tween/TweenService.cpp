/*
 * Owns the top-level tweens, advances them once per tick and finds them by id, target or scene.
 * New tweens go into tweens_, or into joining_ while a tick is running, and enter the main list
 * when that tick ends. Killing or finishing only changes flags on the core; Prune later drops such
 * cores, along with those a sequence has taken over. The group controls share one path: a Match
 * predicate goes to Live, and the action is applied to the tweens it returns.
 */
#include "platform/tween/TweenService.h"

#include "platform/os/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSequenceCore.h"
#include "platform/tween/TweenValueCore.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace hh {
namespace {

// NaN, infinite and negative times become 0. A NaN frame time would otherwise enter the play head
// and stay there through later ticks.
double Seconds(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0; }

bool Any(const TweenCore&) { return true; }

// A tween whose owner has been destroyed is over, even before the next tick kills it.
bool OwnerGone(const TweenCore& core) { return core.linked && core.link.expired(); }

// Clears the ticking flag even when a callback throws.
struct TickScope {
    bool& flag;
    explicit TickScope(bool& f) : flag(f) { flag = true; }
    ~TickScope() { flag = false; }
};

}  // namespace

TweenService& TweenService::Instance() {
    static TweenService service;
    return service;
}

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

void TweenService::Tick(float realSeconds) {
    // A nested tick would advance tweens a second time within the frame and prune the list the
    // outer loop is walking.
    if (ticking_) {
        Log::Warn("Tweens: Tick called from inside a tween callback; ignored");
        return;
    }
    const double seconds = Seconds(realSeconds);
    {
        TickScope scope(ticking_);
        // New tweens go to joining_ meanwhile and nothing leaves tweens_ until Prune, so the list holds
        // every core while it moves.
        for (size_t i = 0; i < tweens_.size(); ++i) {
            TweenCore& core = *tweens_[i];
            // Checked right before each advance, so an owner destroyed by an earlier tween's
            // callback in this same tick is noticed before its getter or setter could run.
            if (OwnerGone(core)) core.killed = true;
            // A callback may have put this tween into a sequence during the tick; advancing it
            // here as well would move it twice.
            if (!core.IsNested() && core.IsActive()) core.Advance(seconds);
        }
    }
    // Has to follow the inner block, since Prune does nothing while the ticking flag is set.
    Prune();
    // These tweens get their first advance on the next tick, so they are not charged for the frame
    // in which they were created. Those already killed or put into a sequence are dropped here.
    for (CorePtr& core : joining_)
        if (!core->IsNested() && core->IsActive()) tweens_.push_back(std::move(core));
    joining_.clear();
}

void TweenService::Add(CorePtr core) { (ticking_ ? joining_ : tweens_).push_back(std::move(core)); }

// T is deduced from the end value alone; the identity wrappers keep the functions out of
// deduction, so plain lambdas convert to std::function. A duration of 0 still waits for a tick
// before the end value is applied.
template <Tweenable T>
Tween TweenService::To(std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float durationSeconds) {
    auto core = std::make_shared<TweenValueCore<T>>(std::move(getter), std::move(setter), end);
    core->duration = Seconds(durationSeconds);
    Add(core);
    return Tween(core);
}

// Start and end must have the same type, since both take part in deducing T.
template <Tweenable T>
Tween TweenService::FromTo(T start, T end, float durationSeconds, std::type_identity_t<std::function<void(T)>> setter) {
    auto core = std::make_shared<TweenValueCore<T>>(start, end, std::move(setter));
    core->duration = Seconds(durationSeconds);
    Add(core);
    return Tween(core);
}

// The template bodies live in this source file, so another value type needs its own To and FromTo
// lines here to link.
template Tween TweenService::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween TweenService::To<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween TweenService::To<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween TweenService::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween TweenService::FromTo<float>(float, float, float, std::function<void(float)>);
template Tween TweenService::FromTo<Vec2>(Vec2, Vec2, float, std::function<void(Vec2)>);
template Tween TweenService::FromTo<Vec3>(Vec3, Vec3, float, std::function<void(Vec3)>);
template Tween TweenService::FromTo<Color>(Color, Color, float, std::function<void(Color)>);

// A core without a value serves as the timer and the callback is its OnComplete. Setting
// OnComplete on the returned handle therefore replaces the call, and Kill(true) runs it early.
// With 2 s and three loops it runs once, after 6 s.
Tween TweenService::DelayedCall(float seconds, std::function<void()> callback) {
    auto core = std::make_shared<TweenCore>();
    core->duration = Seconds(seconds);
    core->ease = Ease::Linear;
    core->onComplete = std::move(callback);
    Add(core);
    return Tween(core);
}

// An empty sequence has length 0, so a tick before anything is added locks and completes it.
TweenSequence TweenService::NewSequence() {
    auto core = std::make_shared<TweenSequenceCore>();
    core->ease = Ease::Linear;
    Add(core);
    return TweenSequence(core);
}

// Returns owning copies, so callers can run callbacks that add or remove tweens without disturbing
// their own loop. Tweens inside a sequence are left out: an id or target set on an element does
// not find it, while one set on the sequence does.
std::vector<TweenService::CorePtr> TweenService::Live(const Match& match) const {
    std::vector<CorePtr> found;
    for (const auto* list : {&tweens_, &joining_})
        for (const CorePtr& core : *list)
            if (!core->IsNested() && core->IsActive() && !OwnerGone(*core) && match(*core)) found.push_back(core);
    return found;
}

void TweenService::Prune() {
    // Tick walks tweens_ by index, so removing entries during it would shift tweens past the loop;
    // Tick prunes when it is done.
    if (ticking_) return;
    std::erase_if(tweens_, [](const CorePtr& core) { return core->IsNested() || !core->IsActive(); });
}

int TweenService::KillWhere(const Match& match, bool complete) {
    int count = 0;
    for (const CorePtr& core : Live(match)) {
        if (!core->IsActive()) continue;  // an earlier one's OnComplete killed it
        // Completing comes first because a killed core would ignore it, and OnComplete would not
        // run.
        if (complete) core->Complete();
        core->killed = true;
        ++count;
    }
    Prune();
    return count;
}

int TweenService::CompleteWhere(const Match& match) {
    int count = 0;
    for (const CorePtr& core : Live(match)) {
        // An OnComplete run earlier in this loop may have ended this tween, so it is neither
        // completed nor counted again.
        if (!core->IsActive()) continue;
        core->Complete();
        ++count;
    }
    Prune();
    return count;
}

int TweenService::PauseWhere(const Match& match, bool paused) {
    const auto found = Live(match);
    // Pausing a sequence sets only its own flag; its elements stop because nothing else drives
    // them. The count returned includes tweens that were already in the requested state.
    for (const CorePtr& core : found) core->paused = paused;
    return static_cast<int>(found.size());
}

// Acts on the tweens that exist now; one created afterwards plays as usual.
void TweenService::PauseAll() { PauseWhere(Any, true); }
void TweenService::PlayAll() { PauseWhere(Any, false); }
int TweenService::KillAll(bool complete) { return KillWhere(Any, complete); }

int TweenService::Kill(const std::string& id, bool complete) {
    return KillWhere([&](const TweenCore& c) { return c.id == id; }, complete);
}
// Targets are compared by address only. A null pointer matches the tweens that have no target set.
int TweenService::Kill(const void* target, bool complete) {
    return KillWhere([&](const TweenCore& c) { return c.target == target; }, complete);
}
// Matches tweens whose link belongs to one of the scene's life tokens. Ordering by owner compares
// the shared ownership behind the tokens, which keeps working after a token expires. Tweens
// without a link never match.
TweenService::Match TweenService::OfScene(const Scene& scene) {
    using Owners = std::set<std::weak_ptr<bool>, std::owner_less<std::weak_ptr<bool>>>;
    // The tokens are gathered once per call, so the predicate does not see objects added to the
    // scene later.
    const auto tokens = scene.AliveTokens();
    auto owners = std::make_shared<const Owners>(tokens.begin(), tokens.end());
    return [owners](const TweenCore& c) { return c.linked && owners->contains(c.link); };
}

int TweenService::KillScene(const Scene& scene, bool complete) { return KillWhere(OfScene(scene), complete); }
int TweenService::PauseScene(const Scene& scene) { return PauseWhere(OfScene(scene), true); }
int TweenService::PlayScene(const Scene& scene) { return PauseWhere(OfScene(scene), false); }

int TweenService::Complete(const std::string& id) {
    return CompleteWhere([&](const TweenCore& c) { return c.id == id; });
}
int TweenService::Complete(const void* target) {
    return CompleteWhere([&](const TweenCore& c) { return c.target == target; });
}
int TweenService::Pause(const std::string& id) {
    return PauseWhere([&](const TweenCore& c) { return c.id == id; }, true);
}
int TweenService::Pause(const void* target) {
    return PauseWhere([&](const TweenCore& c) { return c.target == target; }, true);
}
int TweenService::Play(const std::string& id) {
    return PauseWhere([&](const TweenCore& c) { return c.id == id; }, false);
}
int TweenService::Play(const void* target) {
    return PauseWhere([&](const TweenCore& c) { return c.target == target; }, false);
}

// True also for a tween that is paused or waiting out its delay.
bool TweenService::IsTweening(const std::string& id) const {
    return !Live([&](const TweenCore& c) { return c.id == id; }).empty();
}

bool TweenService::IsTweening(const void* target) const {
    return !Live([&](const TweenCore& c) { return c.target == target; }).empty();
}

// A sequence counts as one, however many elements it holds.
int TweenService::ActiveCount() const { return static_cast<int>(Live(Any).size()); }

}  // namespace hh
