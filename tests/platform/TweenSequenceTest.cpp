/*
 * Feeds tween sequences hand-made ticks and checks the timeline they lay out: where appended,
 * joined and inserted elements fall, how delays, loops and nesting carry through, and what
 * completing, killing or refusing leaves behind. The fixture's service makes the tweens; once
 * handed to a sequence they move with it, and their setters write straight into locals of the
 * test. Time passes just through Tick, so steps such as 0.25, which binary floating point holds
 * exactly, allow exact comparisons. A sequence has to be filled before its first tick, because a
 * started one takes no more elements.
 */
#include "platform/tween/TweenService.h"

#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using hh::Ease;
using hh::Tween;
using hh::TweenLoop;
using hh::TweenSequence;
using hh::TweenService;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { hh::Log::SetQuiet(true); }
    // The quiet switch is static and so outlives the fixture. It is put back to false, not to the
    // value it had before SetUp.
    void TearDown() override { hh::Log::SetQuiet(false); }

    // The setter keeps a reference to `value`, so the variable must live as long as the tween can
    // still be ticked or completed. Linear ease makes the expected values plain proportions of the
    // elapsed time.
    Tween Ramp(float& value, float from, float to, float seconds) {
        return tweens.FromTo(from, to, seconds, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }
    // Ticks in steps of `step` until `until` seconds, keeping `now` for callbacks to read.
    void RunUntil(double until, float step) {
        // The 1e-9 slack stops rounding in the running sum from adding a tick too many when `now`
        // has in effect reached `until`.
        while (now + 1e-9 < until) {
            // `now` moves before the tick, so a callback reads the time at the end of its step.
            // That is why an element lying at 0 is recorded as started at 0.25.
            now += step;
            tweens.Tick(step);
        }
    }

    TweenService tweens;
    double now = 0.0;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndInsertLayOutTheTimeline) {
    std::map<std::string, double> started, completed;
    float sink = 0.0f;
    // `name` is captured by copy because the callbacks run long after this lambda has returned and
    // its parameter is gone; the maps and the clock are captured by reference and outlive the
    // sequence's ticks.
    auto Element = [&](const char* name, float seconds) {
        return Ramp(sink, 0, 1, seconds).OnStart([&, name] { started[name] = now; }).OnComplete([&, name] {
            completed[name] = now;
        });
    };
    TweenSequence seq = tweens.NewSequence();
    seq.Append(Element("a", 1.0f))                   // 0 .. 1
        .Join(Element("b", 0.5f))                    // 0 .. 0.5
        .AppendInterval(0.5f)                        // 1 .. 1.5 empty
        .Append(Element("c", 0.5f).SetDelay(0.25f))  // 1.5 .. 2.25, moving from 1.75
        .Insert(0.5f, Element("d", 0.5f))            // 0.5 .. 1
        .InsertCallback(1.25f, [&] { completed["call at 1.25"] = now; })
        .AppendCallback([&] { completed["call at end"] = now; })
        .OnComplete([&] { completed["sequence"] = now; });
    // 1 for "a", 0.5 of interval, then 0.25 of delay and 0.5 of movement for "c". The joined and
    // inserted elements end at or before 1 and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    RunUntil(3.0, 0.25f);
    const std::map<std::string, double> expectStarted = {{"a", 0.25}, {"b", 0.25}, {"c", 1.75}, {"d", 0.5}};
    const std::map<std::string, double> expectCompleted = {
        {"a", 1.0},        {"b", 0.5}, {"c", 2.25}, {"d", 1.0}, {"call at 1.25", 1.25}, {"call at end", 2.25},
        {"sequence", 2.25}};
    EXPECT_EQ(started, expectStarted);
    EXPECT_EQ(completed, expectCompleted);
}

TEST_F(TweenSequenceTest, ElementsOnTheSameValueHandOverWithinOneTick) {
    // A scale pop: up to 1.3, then down to 1.2, read from wherever the first left it.
    float scale = 1.0f;
    // The getter is what lets the second element start from 1.3: its start is read when its turn
    // comes, not when the sequence is built.
    auto To = [&](float end) {
        return tweens.To([&] { return scale; }, [&](float v) { scale = v; }, end, 0.1f).SetEase(Ease::Linear);
    };
    int updates = 0;
    tweens.NewSequence().Append(To(1.3f)).Append(To(1.2f)).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    tweens.Tick(0.25f);
    EXPECT_EQ(scale, 1.0f);
    // The clock goes from 0.25 to 0.75. With the 0.5 delay the elements lie at 0.5 to 0.6 and 0.6
    // to 0.7, so this step starts and finishes both, yet counts as one update of the sequence.
    tweens.Tick(0.5f);  // passes both elements in one go
    EXPECT_FLOAT_EQ(scale, 1.2f);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenSequenceTest, SequenceLoopsReplayOrRetraceTheTimeline) {
    // clang-format off
    struct Case { TweenLoop type; std::vector<float> values; int middleCalls; int firstHalfCompletes; };
    // clang-format on
    const Case cases[] = {
        {TweenLoop::Restart, {3, 0, 3, 8}, 2, 2},
        {TweenLoop::Yoyo, {3, 8, 3, 0}, 1, 1},  // the third tick runs back across both elements
    };
    // One pass lasts 1.5 s, so the second tick lands exactly on the loop boundary. Restart already
    // shows the start of the next pass there (0), while yoyo shows the turning point (8). Yoyo
    // counts one middle call and one first-half completion because neither fires again on the way
    // back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == TweenLoop::Yoyo ? "yoyo" : "restart");
        float x = -1.0f;
        int middleCalls = 0, firstHalfCompletes = 0, completes = 0;
        TweenSequence seq = tweens.NewSequence()
                                .Append(Ramp(x, 0, 4, 1.0f).OnComplete([&] { ++firstHalfCompletes; }))
                                .AppendCallback([&] { ++middleCalls; })
                                .Append(Ramp(x, 4, 8, 0.5f))
                                .SetLoops(2, c.type)
                                .OnComplete([&] { ++completes; });
        for (float e : c.values) {
            EXPECT_EQ(completes, 0);
            tweens.Tick(0.75f);
            EXPECT_FLOAT_EQ(x, e);
        }
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(middleCalls, c.middleCalls);
        EXPECT_EQ(firstHalfCompletes, c.firstHalfCompletes);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSequenceTest, AnEndlessSequenceCompletesAtTheEndOfAForwardPass) {
    for (TweenLoop type : {TweenLoop::Restart, TweenLoop::Yoyo}) {
        float x = 0.0f, y = 0.0f;
        int completes = 0;
        TweenSequence seq = tweens.NewSequence()
                                .Append(Ramp(x, 0, 1, 0.5f))
                                .Append(Ramp(y, 0, 1, 0.5f))
                                .SetLoops(-1, type)
                                .OnComplete([&] { ++completes; });
        // A pass lasts 1 s, so 3.25 s is a quarter into the fourth pass. For yoyo that pass runs
        // backward, with x at 1 and y at 0.5, yet completing must still leave both at the forward
        // end.
        for (int i = 0; i < 13; ++i) tweens.Tick(0.25f);  // 3.25 s: yoyo runs back, restart runs on
        EXPECT_TRUE(seq.IsActive());
        seq.Complete();
        EXPECT_EQ(x, 1.0f);
        EXPECT_EQ(y, 1.0f);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSequenceTest, RelativeMovesDoNotDriftAcrossRestartLoops) {
    // A bounce: down by 10, back up by 10 with an elastic settle, three times.
    float y = 100.0f;
    auto By = [&](float d, float seconds) {
        return tweens.To([&] { return y; }, [&](float v) { y = v; }, d, seconds).SetRelative();
    };
    tweens.NewSequence().Append(By(-10.0f, 0.25f)).Append(By(10.0f, 0.75f).SetEase(Ease::OutElastic)).SetLoops(3);
    std::vector<float> bottoms;
    for (int i = 0; i < 12; ++i) {
        tweens.Tick(0.25f);
        // One loop is four ticks, so i = 0, 4 and 8 end at 0.25, 1.25 and 2.25 s, where the
        // downward move has just finished.
        if (i % 4 == 0) bottoms.push_back(y);
    }
    // The bottoms are compared exactly, so an offset added again in each loop, or a rounding error
    // carried over from the elastic settle, would show up here.
    EXPECT_EQ(bottoms, (std::vector<float>{90.0f, 90.0f, 90.0f}));
    EXPECT_FLOAT_EQ(y, 100.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, CompletingAWarningByIdJumpsToItsEndAndRunsItsCompletion) {
    // Fade in, hold, fade out; completing it mid-hold leaves the text transparent and its slot free.
    float alpha = 0.0f;
    bool slotActive = true;
    int fadeOuts = 0;
    tweens.NewSequence()
        .Append(Ramp(alpha, 0, 1, 0.3f))
        .AppendInterval(1.5f)
        .Append(Ramp(alpha, 1, 0, 0.3f).OnComplete([&] { ++fadeOuts; }))
        .SetId("WARNING3")
        .OnComplete([&] { slotActive = false; });
    // 0.5 s lies inside the hold, which runs from 0.3 to 1.8 s, so the fade-out has not started
    // when the sequence is completed. Its end value and its own completion callback must be
    // delivered all the same.
    tweens.Tick(0.5f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(tweens.IsTweening("WARNING3"));
    EXPECT_EQ(tweens.Complete("WARNING3"), 1);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_FALSE(slotActive);
    EXPECT_EQ(fadeOuts, 1);
    EXPECT_FALSE(tweens.IsTweening("WARNING3"));
}

TEST_F(TweenSequenceTest, ElementCallbacksMayCompleteOrKillTheirSequence) {
    // clang-format off
    struct Case { const char* name; bool kill; float second; int elementCompletes; int sequenceCompletes; };
    // clang-format on
    const Case cases[] = {{"complete", false, 1.0f, 2, 1}, {"kill", true, 0.0f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float first = 0.0f, second = 0.0f;
        int elementCompletes = 0, sequenceCompletes = 0;
        // The sequence is created on its own line, not at the end of the chain, because the first
        // element's callback captures the handle `seq` and acts through it while the sequence is
        // being ticked.
        TweenSequence seq = tweens.NewSequence();
        seq.Append(Ramp(first, 0, 1, 0.5f).OnComplete([&] {
               ++elementCompletes;
               if (c.kill) seq.Kill();
               else seq.Complete();
           }))
            .Append(Ramp(second, 0, 1, 0.5f).OnComplete([&] { ++elementCompletes; }))
            .OnComplete([&] { ++sequenceCompletes; });
        // The first element ends on the second tick and its callback ends the sequence there. The
        // two further ticks show that nothing runs afterwards. In the "complete" case the element
        // count is 2, one for each element, so the one whose callback made the call is not
        // completed twice.
        for (int i = 0; i < 4; ++i) tweens.Tick(0.25f);
        EXPECT_EQ(first, 1.0f);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(elementCompletes, c.elementCompletes);
        EXPECT_EQ(sequenceCompletes, c.sequenceCompletes);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSequenceTest, ElementsAreDrivenOnlyThroughTheirSequence) {
    float value = 0.0f;
    const int target = 0;
    Tween element = Ramp(value, 0, 1, 1.0f).SetId("inner").SetTarget(&target);
    TweenSequence seq = tweens.NewSequence().Append(element);
    // Once appended, the element ignores Pause and Kill on its own handle, and lookups by id or
    // target do not find it. The active count of 1 is the sequence alone.
    element.Pause();
    element.Kill();
    EXPECT_FALSE(tweens.IsTweening("inner"));
    EXPECT_FALSE(tweens.IsTweening(&target));
    EXPECT_EQ(tweens.Kill("inner"), 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(element.IsActive());
    seq.Pause();
    // The element's state follows its sequence: pausing the outer one stops it from playing, and
    // killing the outer one ends it.
    EXPECT_FALSE(element.IsPlaying());
    seq.Kill();
    EXPECT_FALSE(element.IsActive());
}

TEST_F(TweenSequenceTest, ElementsThatCannotGoInAreRefused) {
    float v = 0.0f;
    struct Case {
        const char* name;
        std::function<void(TweenSequence&, TweenSequence&)> add;
    };
    const Case cases[] = {
        {"already in another sequence",
         [&](TweenSequence& s, TweenSequence& other) {
             Tween t = Ramp(v, 0, 1, 1);
             other.Append(t);
             s.Append(t);
         }},
        {"already playing",
         [&](TweenSequence& s, TweenSequence&) {
             Tween t = Ramp(v, 0, 1, 1);
             tweens.Tick(0.0f);
             s.Append(t);
         }},
        {"endless", [&](TweenSequence& s, TweenSequence&) { s.Append(Ramp(v, 0, 1, 1).SetLoops(-1)); }},
        {"killed",
         [&](TweenSequence& s, TweenSequence&) {
             Tween t = Ramp(v, 0, 1, 1);
             t.Kill();
             s.Join(t);
         }},
        {"itself", [&](TweenSequence& s, TweenSequence&) { s.Append(s); }},
        {"into a started sequence",
         [&](TweenSequence& s, TweenSequence&) {
             // A tick of zero seconds is enough to start `s`. After that an element, an interval
             // and a callback are all turned away, and the chained calls still work.
             tweens.Tick(0.0f);
             s.Append(Ramp(v, 0, 1, 1)).AppendInterval(1).AppendCallback([] {});
         }},
        {"into a nested sequence",
         [&](TweenSequence& s, TweenSequence& other) {
             other.Append(s);
             s.Insert(0.5f, Ramp(v, 0, 1, 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The interval gives `s` a known length of 0.25, so an element let in by mistake would
        // show as a longer duration.
        TweenSequence s = tweens.NewSequence().AppendInterval(0.25f);
        TweenSequence other = tweens.NewSequence();
        c.add(s, other);
        EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
        // The cases share the fixture's service, so leftovers of one must not be ticked in the
        // next.
        tweens.KillAll();
    }
}

TEST_F(TweenSequenceTest, NestedSequencesKeepTheirOwnDelayAndLoops) {
    float x = 0.0f;
    TweenSequence inner = tweens.NewSequence().Append(Ramp(x, 0, 2, 0.5f)).SetDelay(0.5f).SetLoops(2, TweenLoop::Yoyo);
    int done = 0;
    TweenSequence outer = tweens.NewSequence().Append(inner).Append(Ramp(x, 5, 6, 0.5f)).OnComplete([&] { ++done; });
    // The inner sequence takes its 0.5 delay once plus two passes of 0.5, which is 1.5, and the
    // last element adds 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    const float expected[] = {0, 0, 1, 2, 1, 5, 5.5f, 6};  // at 1.5 s the next element takes over
    // At 1.5 s the yoyo returns to 0 in the same tick in which the next element writes its start,
    // 5. The later element has to write last for 5 to remain.
    for (float e : expected) {
        tweens.Tick(0.25f);
        EXPECT_FLOAT_EQ(x, e);
    }
    EXPECT_EQ(done, 1);
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesOnItsFirstTick) {
    std::vector<std::string> log;
    tweens.NewSequence()
        .AppendCallback([&] { log.push_back("call"); })
        .OnStart([&] { log.push_back("start"); })
        .OnComplete([&] { log.push_back("complete"); });
    // With no length to play, a zero-second tick runs the whole life of the sequence, and its
    // callbacks still keep the order start, element, complete.
    tweens.Tick(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "call", "complete"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
