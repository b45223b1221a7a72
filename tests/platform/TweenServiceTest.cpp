/*
 * Checks single tweens from creation to end: easing, delays, loops, callbacks, pausing, lookup by
 * id or target, and handles that outlive their tween. A test sets up tweens through chained calls,
 * feeds the service time with Tick, and reads the locals their setters wrote to. Timing has to be
 * set before the first tick, since a playing tween ignores later changes to it. Much of the rest
 * concerns what may happen in the middle of a tick, when callbacks kill, complete or create tweens
 * while the service is going through them.
 */
#include "platform/tween/TweenService.h"

#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using hh::Color;
using hh::Ease;
using hh::Tween;
using hh::TweenLoop;
using hh::TweenService;
using hh::Vec2;
using hh::Vec3;

namespace {

class TweenServiceTest : public ::testing::Test {
protected:
    void SetUp() override { hh::Log::SetQuiet(true); }
    void TearDown() override { hh::Log::SetQuiet(false); }

    // A linear 0 -> `to` tween of `value` over `seconds`.
    Tween Ramp(float& value, float to, float seconds) {
        // The setter writes through a reference to `value`, so that variable must outlive the
        // tween's last tick or completion.
        return tweens.FromTo(0.0f, to, seconds, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }
    void TickTimes(int n, float seconds) {
        for (int i = 0; i < n; ++i) tweens.Tick(seconds);
    }

    // GoogleTest builds a new fixture for each test, so tweens do not carry over between tests.
    // They do carry over between the cases of a loop inside one test. This object is separate from
    // the one Instance() returns.
    TweenService tweens;
};

TEST_F(TweenServiceTest, FromToFollowsTheDefaultEaseAndEndsExactlyOnce) {
    float value = -1.0f;
    int completed = 0;
    Tween t = tweens.FromTo(0.0f, 8.0f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
    // OutQuad is 1 - (1 - t)^2. At t = 0.25 that is 0.4375, times 8 gives 3.5; at t = 0.5 it is
    // 0.75, which gives 6.
    const float expected[] = {3.5f, 6.0f, 7.5f, 8.0f};  // OutQuad at quarters
    for (float e : expected) {
        EXPECT_TRUE(t.IsActive());
        tweens.Tick(0.25f);
        EXPECT_FLOAT_EQ(value, e);
    }
    EXPECT_FALSE(t.IsActive());
    // Further ticks must neither write the value again nor repeat the completion.
    TickTimes(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenServiceTest, VectorAndColourTweensMoveEveryComponent) {
    Vec2 v2;
    Vec3 v3;
    Color c = Color::Black();
    tweens.FromTo(Vec2{0, 0}, Vec2{2, -4}, 1.0f, [&](Vec2 v) { v2 = v; }).SetEase(Ease::Linear);
    tweens.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{4, 8, -2}, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1.0f).SetEase(Ease::Linear);
    tweens.Tick(0.5f);
    EXPECT_EQ(v2, (Vec2{1, -2}));
    EXPECT_EQ(v3, (Vec3{2, 4, -1}));
    // Halfway from black to the target. Alpha goes from 1 toward 0 and so stands at 0.5, which
    // shows that it is blended like the other channels.
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenServiceTest, ToReadsItsStartWhenTheDelayEndsAndOnlyThenStarts) {
    float value = 4.0f;
    bool started = false;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { started = true; });
    tweens.Tick(0.25f);
    EXPECT_FALSE(started);
    EXPECT_EQ(value, 4.0f);
    // The start is read at the end of the delay, so the tween runs from 6 to 10 and is at 8
    // halfway. Had it kept the 4 from its creation, the last check would read 7.
    value = 6.0f;  // someone else moves the value during the delay
    tweens.Tick(0.25f);
    EXPECT_TRUE(started);
    EXPECT_EQ(value, 6.0f);
    tweens.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenServiceTest, RelativeEndIsAddedToTheStart) {
    Vec2 pos{3, 1};
    tweens.To([&] { return pos; }, [&](Vec2 v) { pos = v; }, Vec2{2, -1}, 0.5f).SetRelative();
    tweens.Tick(0.5f);
    EXPECT_EQ(pos, (Vec2{5, 0}));
}

// The delay is counted in whole ticks here: 0.5 s in steps of 0.2 needs three, as 0.4 falls short
// and 0.6 passes it. With no delay even a tick of zero seconds completes the tween.
TEST_F(TweenServiceTest, ZeroDurationTweensCompleteOnTheirFirstTickAfterTheDelay) {
    // clang-format off
    struct Case { float delay; float tick; int ticksToComplete; };
    // clang-format on
    const Case cases[] = {{0.0f, 0.0f, 1}, {0.0f, 0.25f, 1}, {0.5f, 0.25f, 2}, {0.5f, 0.2f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " tick " << c.tick);
        float value = 0.0f;
        int completed = 0;
        tweens.FromTo(0.0f, 5.0f, 0.0f, [&](float v) { value = v; }).SetDelay(c.delay).OnComplete([&] { ++completed; });
        // Stops one tick short, so the next check catches a completion that comes too early.
        TickTimes(c.ticksToComplete - 1, c.tick);
        EXPECT_EQ(completed, 0);
        tweens.Tick(c.tick);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(value, 5.0f);
    }
}

TEST_F(TweenServiceTest, NonsenseTimesCountAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    float value = 0.0f;
    int completed = 0;
    Ramp(value, 1.0f, 1.0f).SetDelay(nan);
    tweens.FromTo(0.0f, 1.0f, -3.0f, [](float) {}).SetDelay(-1.0f).OnComplete([&] { ++completed; });
    // None of these steps may move the clock, but each is still a tick: the tween with the
    // negative duration counts as zero long and completes. Infinity taken at face value would
    // carry the ramp straight to its end.
    for (float bad : {-1.0f, nan, inf}) tweens.Tick(bad);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 1);
    tweens.Tick(0.5f);
    // Exactly half of the ramp, which holds if the NaN delay and the three bad ticks all counted
    // as zero.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenServiceTest, LoopsRestartOrYoyoAlongTheSameCurve) {
    // clang-format off
    struct Case { const char* name; int loops; TweenLoop type; Ease ease; std::vector<float> values; };
    // clang-format on
    const Case cases[] = {
        {"restart", 2, TweenLoop::Restart, Ease::Linear, {1, 2, 3, 0, 1, 2, 3, 4}},
        {"yoyo", 2, TweenLoop::Yoyo, Ease::Linear, {1, 2, 3, 4, 3, 2, 1, 0}},
        {"yoyo eased", 2, TweenLoop::Yoyo, Ease::OutQuad, {1.75f, 3, 3.75f, 4, 3.75f, 3, 1.75f, 0}},
        {"three yoyo", 3, TweenLoop::Yoyo, Ease::Linear, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4}},
    };
    // At the end of a pass that is not the last, restart already shows the start of the next one,
    // hence the 0 in the fourth place; the last pass stays on 4. On the way back yoyo retraces the
    // eased curve and does not ease anew: a quarter into the return it reads the curve at 0.75,
    // giving 3.75, where a fresh OutQuad from 4 to 0 would give 2.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1.0f;
        int completed = 0;
        Tween t = tweens.FromTo(0.0f, 4.0f, 1.0f, [&](float v) { value = v; })
                      .SetEase(c.ease)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        for (float e : c.values) {
            EXPECT_EQ(completed, 0);
            tweens.Tick(0.25f);
            EXPECT_FLOAT_EQ(value, e);
        }
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenServiceTest, EndlessLoopsRunUntilCompletedWhichEndsAForwardPass) {
    for (TweenLoop type : {TweenLoop::Restart, TweenLoop::Yoyo}) {
        float value = 0.0f;
        int completed = 0;
        Tween t = Ramp(value, 4.0f, 1.0f).SetLoops(-1, type).OnComplete([&] { ++completed; });
        TickTimes(101, 0.25f);  // 25.25 s: a backward pass for the yoyo
        EXPECT_TRUE(t.IsActive());
        // 25 passes are over and the next is a quarter done. For yoyo it runs backward, so the
        // position is 0.75 of 4; for restart it is 0.25 of 4.
        EXPECT_FLOAT_EQ(value, type == TweenLoop::Yoyo ? 3.0f : 1.0f);
        t.Complete();
        EXPECT_EQ(value, 4.0f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenServiceTest, CallbacksRunStartUpdateCompleteAroundEachValue) {
    std::vector<std::string> log;
    tweens.FromTo(0.0f, 1.0f, 0.5f, [&](float) { log.push_back("set"); })
        .SetDelay(0.5f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnComplete([&] { log.push_back("complete"); });
    tweens.Tick(0.25f);
    EXPECT_TRUE(log.empty());
    TickTimes(3, 0.25f);
    // The tick that uses up the delay already starts the tween and writes its first value, so
    // three ticks give three pairs of set and update. The completion follows the last update.
    const std::vector<std::string> expected = {"start", "set", "update", "set", "update", "set", "update", "complete"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenServiceTest, KillAndCompleteReachTweensByIdOrTarget) {
    // Targets are told apart by address, so it does not matter that both hold 0.
    const int a = 0, b = 0;  // two animated objects
    struct Case {
        const char* name;
        std::function<int(TweenService&)> act;
        int affected;
        bool hit[3];     // which of the three tweens the call reaches
        bool completes;  // those reached jump to their end
    };
    const Case cases[] = {
        {"kill id", [](TweenService& s) { return s.Kill("BGM"); }, 1, {true, false, false}, false},
        {"kill id completing", [](TweenService& s) { return s.Kill("BGM", true); }, 1, {true, false, false}, true},
        {"complete id", [](TweenService& s) { return s.Complete("BGM"); }, 1, {true, false, false}, true},
        {"kill target", [&](TweenService& s) { return s.Kill(&a); }, 2, {true, false, true}, false},
        {"complete target", [&](TweenService& s) { return s.Complete(&a); }, 2, {true, false, true}, true},
        {"kill all", [](TweenService& s) { return s.KillAll(); }, 3, {true, true, true}, false},
        {"kill all completing", [](TweenService& s) { return s.KillAll(true); }, 3, {true, true, true}, true},
        {"unknown id", [](TweenService& s) { return s.Kill("NONE"); }, 0, {false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A service of its own for each case keeps the returned and active counts free of tweens
        // from earlier cases.
        TweenService s;
        float value[3] = {};
        int completed[3] = {};
        const char* ids[3] = {"BGM", "WARNING1", ""};
        const void* targets[3] = {&a, &b, &a};
        for (int i = 0; i < 3; ++i)
            s.FromTo(0.0f, 1.0f, 1.0f, [&value, i](float v) { value[i] = v; })
                .SetEase(Ease::Linear)
                .SetId(ids[i])
                .SetTarget(targets[i])
                .OnComplete([&completed, i] { ++completed[i]; });
        s.Tick(0.5f);
        EXPECT_TRUE(s.IsTweening("BGM"));
        EXPECT_TRUE(s.IsTweening(&a));
        EXPECT_EQ(c.act(s), c.affected);
        // This extra step tells the three outcomes apart: a killed tween stays at 0.5, a completed
        // one stays at 1, and an untouched one moves on to 0.75.
        s.Tick(0.25f);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const float reached = c.completes ? 1.0f : 0.5f;
            EXPECT_FLOAT_EQ(value[i], c.hit[i] ? reached : 0.75f);
            EXPECT_EQ(completed[i], c.hit[i] && c.completes ? 1 : 0);
        }
        EXPECT_EQ(s.IsTweening("BGM"), !c.hit[0]);
        // The first and third tweens share this target, so it still counts as tweening when just
        // one of them was reached, as after killing "BGM".
        EXPECT_EQ(s.IsTweening(&a), !(c.hit[0] && c.hit[2]));
        EXPECT_EQ(s.ActiveCount(), 3 - c.affected);
    }
}

TEST_F(TweenServiceTest, KillingAndCompletingFromCallbacksIsSafe) {
    // `self` (0 -> 1 over 0.5 s) and `other` (0 -> 1 over 1 s, made after it), three ticks of 0.25 s.
    struct Pair {
        Tween self, other;
        std::function<void()> onStart, onUpdate, onComplete;  // hooks into self's callbacks
    };
    struct Case {
        const char* name;
        std::function<void(Pair&)> wire;
        float selfValue;
        int selfCompleted;
        float otherValue;
        int otherCompleted;
    };
    // `self` is made first and moves first within a tick, which the values for `other` depend on.
    // Killed from self's start, `other` stays at 0; killed when `self` completes on the second
    // tick, it keeps the 0.25 of the first. Completing `other` from two successive updates still
    // counts one completion.
    const Case cases[] = {
        {"kills itself on its last update",
         // clang-format off
         [](Pair& p) { p.onUpdate = [&p] { if (p.self.Elapsed() >= 0.5f) p.self.Kill(); }; }, 1, 0, 0.75f, 0},
        // clang-format on
        {"kills itself when complete", [](Pair& p) { p.onComplete = [&p] { p.self.Kill(); }; }, 1, 1, 0.75f, 0},
        {"completes itself on update", [](Pair& p) { p.onUpdate = [&p] { p.self.Complete(); }; }, 1, 1, 0.75f, 0},
        {"kills the other on start", [](Pair& p) { p.onStart = [&p] { p.other.Kill(); }; }, 1, 1, 0, 0},
        {"completes the other on update", [](Pair& p) { p.onUpdate = [&p] { p.other.Complete(); }; }, 1, 1, 1, 1},
        {"kills everything when complete", [this](Pair& p) { p.onComplete = [this] { tweens.KillAll(); }; }, 1, 1,
         0.25f, 0},
        {"completes everything on start", [this](Pair& p) { p.onStart = [this] { tweens.KillAll(true); }; }, 1, 1, 1,
         1},
        {"ticks the service again", [this](Pair& p) { p.onUpdate = [this] { tweens.Tick(1.0f); }; }, 1, 1, 0.75f,
         0},  // refused: no tween moves twice in a tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float selfValue = 0.0f, otherValue = 0.0f;
        int selfCompleted = 0, otherCompleted = 0;
        Pair p;
        // The callbacks look the hooks up in `p` when they fire, so hooks may be filled in after
        // the tween is made, and an empty one is skipped.
        p.self = Ramp(selfValue, 1.0f, 0.5f)
                     // clang-format off
                     .OnStart([&p] { if (p.onStart) p.onStart(); })
                     .OnUpdate([&p] { if (p.onUpdate) p.onUpdate(); })
                     .OnComplete([&] { ++selfCompleted; if (p.onComplete) p.onComplete(); });
        // clang-format on
        p.other = Ramp(otherValue, 1.0f, 1.0f).OnComplete([&] { ++otherCompleted; });
        // This has to come before the first tick, because that tick already runs the start and
        // update hooks.
        c.wire(p);
        TickTimes(3, 0.25f);
        EXPECT_FLOAT_EQ(selfValue, c.selfValue);
        EXPECT_EQ(selfCompleted, c.selfCompleted);
        EXPECT_FLOAT_EQ(otherValue, c.otherValue);
        EXPECT_EQ(otherCompleted, c.otherCompleted);
        // Callbacks still hold references to `p` and to the locals of this iteration. A tween left
        // over, such as `other` at 0.75, must not be ticked once they are gone.
        tweens.KillAll();
    }
}

TEST_F(TweenServiceTest, TweensMadeDuringATickFirstMoveOnTheNextTick) {
    int fresh = 0;
    float value = 0.0f;
    Ramp(value, 1.0f, 0.25f).OnComplete([&] { tweens.DelayedCall(0.0f, [&] { ++fresh; }); });
    tweens.Tick(0.25f);
    EXPECT_EQ(fresh, 0);
    // The finished ramp no longer counts; the one left is the call made in its completion.
    // Although its delay is zero it waits for the next tick, so a callback that keeps scheduling
    // new calls cannot keep a single tick from ending.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Tick(0.25f);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenServiceTest, DelayedCallWaitsItsSecondsOfRealTime) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    tweens.Tick(0.25f);
    EXPECT_EQ(calls, 0);
    TickTimes(3, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenServiceTest, PausingFreezesTimeAndDelaysUntilPlayedAgain) {
    float running = 0.0f, waiting = 0.0f, window = 0.0f, hint = 0.0f;
    Ramp(running, 1.0f, 1.0f);
    // The tick before the pause uses up exactly this delay, so the tween stands at its start
    // value. After PlayAll it moves at once, to 0.25, without waiting again.
    Ramp(waiting, 1.0f, 1.0f).SetDelay(0.25f);
    Ramp(hint, 1.0f, 1.0f).SetId("HINT");
    tweens.Tick(0.25f);
    tweens.PauseAll();
    Ramp(window, 1.0f, 1.0f);  // made while paused: plays (the pause window itself)
    TickTimes(2, 0.25f);
    EXPECT_FLOAT_EQ(running, 0.25f);
    EXPECT_FLOAT_EQ(waiting, 0.0f);
    EXPECT_FLOAT_EQ(hint, 0.25f);
    EXPECT_FLOAT_EQ(window, 0.5f);
    EXPECT_TRUE(tweens.IsTweening("HINT"));  // paused tweens still count

    // Playing by id resumes this tween alone and returns how many were reached; `running` stays
    // frozen until PlayAll.
    EXPECT_EQ(tweens.Play("HINT"), 1);
    tweens.Tick(0.25f);
    EXPECT_FLOAT_EQ(hint, 0.5f);
    EXPECT_FLOAT_EQ(running, 0.25f);
    tweens.PlayAll();
    tweens.Tick(0.25f);
    EXPECT_FLOAT_EQ(running, 0.5f);
    EXPECT_FLOAT_EQ(waiting, 0.25f);
    EXPECT_EQ(tweens.Pause("HINT"), 1);
    tweens.Tick(0.25f);
    EXPECT_FLOAT_EQ(hint, 0.75f);
}

TEST_F(TweenServiceTest, HandlesStaySafeAfterTheirTweenIsGone) {
    Tween none;
    float value = 0.0f;
    Tween done = Ramp(value, 1.0f, 0.25f);
    Tween killed = Ramp(value, 1.0f, 1.0f);
    killed.Kill();
    tweens.Tick(0.25f);
    Tween gone;
    {
        TweenService other;
        // The service is destroyed at the closing brace while the handle lives on, so the handle
        // must be able to tell that its tween went with it.
        gone = other.FromTo(0.0f, 1.0f, 1.0f, [](float) {});
    }
    for (Tween* h : {&none, &done, &killed, &gone}) {
        // Each setter returns a usable handle even when there is no tween behind it, so whole
        // chains pass through without effect. The completion callback must not be kept, or
        // Complete and Kill(true) below could run it and fail the test.
        h->SetDelay(1).SetLoops(2).SetEase(Ease::OutBack).SetId("X").Pause().Play().OnComplete([] { FAIL(); });
        h->Complete();
        h->Kill(true);
        EXPECT_FALSE(h->IsActive());
        EXPECT_FALSE(h->IsPlaying());
    }
    EXPECT_FALSE(tweens.IsTweening("X"));
}

TEST_F(TweenServiceTest, TimingCannotChangeOnceATweenPlays) {
    float value = 0.0f;
    Tween t = Ramp(value, 1.0f, 1.0f);
    tweens.Tick(0.25f);
    // Both calls come after the first tick and are ignored. The ramp ends after 1 s in all; a new
    // delay or more loops would leave it active.
    t.SetDelay(5.0f).SetLoops(3);
    TickTimes(3, 0.25f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, ALinkedTweenDiesQuietlyWithItsOwner) {
    auto owner = std::make_shared<bool>(true);
    float value = 0.0f;
    bool completed = false;
    Ramp(value, 1.0f, 1.0f).SetLink(owner).SetId("fade").OnComplete([&] { completed = true; });
    tweens.Tick(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // The link does not keep its owner alive: dropping this pointer is enough to end the tween.
    // The next tick leaves the value near 0.5, where a living tween would have reached 0.75.
    owner.reset();  // the object that owned the tween is gone
    tweens.Tick(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FALSE(tweens.IsTweening("fade"));
    TickTimes(4, 0.25f);
    EXPECT_FALSE(completed);
}

TEST(TweenServiceInstance, IsOneServiceForTheWholeProcess) {
    EXPECT_EQ(&TweenService::Instance(), &TweenService::Instance());
}

}  // namespace
