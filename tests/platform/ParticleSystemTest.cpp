/*
 * Checks how many particles a system emits, how long they live and where they go. Most tests call
 * Simulate by hand with chosen steps, which makes counts exact; the pause test runs engine frames
 * instead and lets the visibility pass drive the simulation. Random is seeded where a test sets it
 * up so that runs repeat.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/math/Random.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Time.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

// The returned component belongs to a scene of the harness, so the reference is good no longer
// than engine is.
ParticleSystem& MakeSystem(test::EngineHarness& engine, ParticleSystem::Settings settings) {
    return engine.EmptyScene().CreateObject("fx").AddComponent<ParticleSystem>(std::move(settings));
}

TEST(ParticleSystem, RateAndBurstsGiveTheExpectedCountsUnderAFixedStep) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        bool looping;
        float seconds;
        int expected;
    };
    // Lifetimes are longer than every run, so nothing dies.
    const Case cases[] = {
        {"rate only", 30, {}, true, 1.0f, 30},
        {"rate over two cycles", 30, {}, true, 2.0f, 60},
        {"burst at start", 0, {{0.0f, 12}}, true, 0.5f, 12},
        {"burst repeats each cycle", 0, {{0.0f, 12}}, true, 2.5f, 36},
        {"burst later in the cycle", 0, {{0.75f, 5}}, true, 0.5f, 0},
        {"one cycle only", 10, {{0.0f, 4}}, false, 3.0f, 14},
    };
    // Cycles last one second. In 2.5 seconds three of them start, at 0, 1 and 2, giving 3 x 12 =
    // 36. Without looping, emission ends after the first: 10 + 4 = 14, although the run goes on to
    // 3 seconds.
    for (const Case& c : cases) {
        test::EngineHarness engine;
        Random::Seed(7);
        ParticleSystem::Settings s;
        s.duration = 1.0f;
        s.looping = c.looping;
        s.rateOverTime = c.rate;
        s.bursts = c.bursts;
        s.startLifetime = {10.0f};
        ParticleSystem& fx = MakeSystem(engine, s);
        engine.loop.GetHooks().visibility = [] {};  // simulated by hand below
        // Adding 0.5 rounds to the nearest whole step, so a product just under 150 is not cut to
        // 149.
        for (int i = 0, n = static_cast<int>(c.seconds * 60 + 0.5f); i < n; ++i) fx.Simulate(1.0f / 60);
        EXPECT_EQ(fx.ParticleCount(), c.expected) << c.name;
    }
}

TEST(ParticleSystem, StopLetsLiveParticlesFinishAndTheRateCanChange) {
    test::EngineHarness engine;
    Random::Seed(3);
    ParticleSystem::Settings s;
    s.rateOverTime = 60;
    s.startLifetime = {0.5f};
    s.maxParticles = 20;
    ParticleSystem& fx = MakeSystem(engine, s);
    // Half a second at 60 a second would emit 30, but maxParticles holds it at 20.
    for (int i = 0; i < 30; ++i) fx.Simulate(1.0f / 60);
    EXPECT_EQ(fx.ParticleCount(), 20);  // capped

    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    fx.Simulate(0.25f);
    EXPECT_GT(fx.ParticleCount(), 0);
    // Together 0.55 s since the stop, more than the 0.5 s lifetime, so even the youngest is gone.
    fx.Simulate(0.3f);
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_FALSE(fx.IsAlive());

    fx.Play();
    fx.SetEmissionRate(0);
    for (int i = 0; i < 60; ++i) fx.Simulate(1.0f / 60);
    EXPECT_EQ(fx.ParticleCount(), 0);
    // Six steps are a tenth of a second: 120 x 0.1 = 12. The second spent at rate 0 leaves nothing
    // owed.
    fx.SetEmissionRate(120);
    for (int i = 0; i < 6; ++i) fx.Simulate(1.0f / 60);
    EXPECT_EQ(fx.ParticleCount(), 12);
}

TEST(ParticleSystem, PausedGameTimeFreezesItUnlessItRunsInRealTime) {
    for (bool realTime : {false, true}) {
        test::EngineHarness engine;
        Random::Seed(1);
        ParticleSystem::Settings s;
        s.rateOverTime = 60;
        s.startLifetime = {5.0f};
        s.useRealTime = realTime;
        ParticleSystem& fx = MakeSystem(engine, s);
        // This pass advances the particles here. At time scale 0 the game's time stands still,
        // while real time goes on and thirty frames at 60 a second emit 30.
        engine.loop.GetHooks().visibility = [] { RenderWorld::UpdateVisibility(); };
        Time::SetTimeScale(0.0f);
        engine.Frames(30);
        EXPECT_EQ(fx.ParticleCount(), realTime ? 30 : 0) << (realTime ? "real time" : "game time");
    }
}

TEST(ParticleSystem, ParticlesFlyInTheConeAndFallWithGravity) {
    test::EngineHarness engine;
    Random::Seed(11);
    ParticleSystem::Settings s;
    s.rateOverTime = 0;
    s.duration = 5.0f;
    s.bursts = {{0.0f, 50}};
    s.startSpeed = {4.0f, 6.0f};
    s.coneAngle = 10.0f;
    s.gravityModifier = 1.0f;
    s.startLifetime = {10.0f};
    ParticleSystem& fx = MakeSystem(engine, s);
    fx.GetTransform().SetRotation(-90.0f);  // the cone opens along +x
    // A step of no length fires the burst at time 0, so the next step moves all fifty by the same
    // full second.
    fx.Simulate(0.0f);
    fx.Simulate(1.0f);
    ASSERT_EQ(fx.ParticleCount(), 50);
    for (const auto& p : fx.Particles()) {
        // The cone takes a little off the forward speed: cos 10° is about 0.985, so the slowest
        // still covers 3.94, above the 3.92 asked for.
        EXPECT_GT(p.position.x, 4.0f * 0.98f);
        EXPECT_LT(p.position.x, 6.0f);
        // The most the cone can add sideways is 6 x sin 10°, about 1.04, hence the tolerance of
        // 1.1.
        EXPECT_NEAR(p.velocity.y, -9.81f, 1.1f);  // one second of falling, plus the little the cone gave
    }
    EXPECT_TRUE(fx.WorldBounds().Contains(fx.Particles().front().position));
}

TEST(ParticleSystem, LocalSpaceParticlesMoveWithTheirObjectWorldSpaceOnesStayBehind) {
    for (bool world : {true, false}) {
        test::EngineHarness engine;
        ParticleSystem::Settings s;
        s.rateOverTime = 0;
        s.bursts = {{0.0f, 1}};
        s.startSpeed = {0.0f};
        s.startLifetime = {10.0f};
        s.worldSpace = world;
        ParticleSystem& fx = MakeSystem(engine, s);
        // Emits the single particle at the origin before the object moves; with no speed, it
        // changes place just when its object carries it along.
        fx.Simulate(0.0f);
        fx.GetTransform().SetPosition(Vec2{5, 0});
        fx.Simulate(0.1f);
        const WorldRect b = fx.WorldBounds();
        // The emitter is always inside; the particle is left at the origin only in world space.
        EXPECT_TRUE(b.Contains({5, 0}));
        EXPECT_EQ(b.Contains({0, 0}), world) << (world ? "world" : "local");
    }
}

}  // namespace
}  // namespace hh
