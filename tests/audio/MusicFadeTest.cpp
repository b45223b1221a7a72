/*
 * Checks the music fade through both the stage's and the garage's controller, since they are
 * expected to share it: its length and end level, a fade-in that interrupts a fade-out, and the
 * one case where the two differ, a stop with the music switch off. MusicControls hides which
 * controller is in use, and the tests advance engine time between operations to catch the fade
 * midway and at its end.
 */
#include "audio/MusicFade.h"

#include "AudioControllerFixture.h"
#include "platform/tween/TweenService.h"

namespace hh::test {
namespace {

// One tween id serves the fades of both controllers, so this answers for whichever one the test
// has made.
bool Fading() { return TweenService::Instance().IsTweening(MusicFade::kTweenId); }

// Runs `check` once with the stages' controller and once with the garage's.
void ForBothControllers(const std::function<void(AudioControllerFixture&, MusicControls&)>& check) {
    // The fixture lives inside the loop, so the first one closes the audio device before the
    // second opens it.
    for (bool garage : {false, true}) {
        AudioControllerFixture f;
        MusicControls m = garage ? ControlsOf(f.Menu()) : ControlsOf(f.Level());
        SCOPED_TRACE(m.name);
        check(f, m);
    }
}

TEST(MusicFade, FadesUpToSevenTenthsInSixTenthsOfASecondAndStopsAtTheEndOfAFadeOut) {
    ForBothControllers([](AudioControllerFixture& f, MusicControls& m) {
        m.init();
        EXPECT_TRUE(m.music->IsPlaying());
        EXPECT_EQ(m.music->Volume(), 0.0f);
        f.engine.Seconds(0.5f);
        EXPECT_TRUE(Fading());
        // A straight-line fade would be near 0.58 after 0.5 of its 0.6 seconds; the wide bounds
        // leave room for an eased curve.
        EXPECT_GT(m.music->Volume(), 0.3f);
        EXPECT_LT(m.music->Volume(), 0.7f);
        f.engine.Seconds(0.1f);
        // One frame more than the fade's length, so that rounding in the summed frame times cannot
        // leave it just short of its end.
        f.engine.Frames(1);
        EXPECT_FALSE(Fading());
        EXPECT_FLOAT_EQ(m.music->Volume(), 0.7f);
        Heard up = Listen(0.1);
        EXPECT_NEAR(up.gain, 0.7, 0.02);
        EXPECT_NEAR(up.hz, kMusicHz, 10.0);

        m.stop();
        f.engine.Seconds(0.5f);
        // The source has to keep playing while the volume falls; it stops only when the fade-out
        // is complete.
        EXPECT_TRUE(m.music->IsPlaying());
        EXPECT_GT(m.music->Volume(), 0.0f);
        EXPECT_LT(m.music->Volume(), 0.3f);
        f.engine.Seconds(0.1f);
        f.engine.Frames(1);
        EXPECT_FALSE(m.music->IsPlaying());
        EXPECT_NEAR(Listen(0.1).gain, 0.0, 1e-4);
    });
}

TEST(MusicFade, AFadeInDuringAFadeOutRestartsTheMusicFromTheVolumeReached) {
    ForBothControllers([](AudioControllerFixture& f, MusicControls& m) {
        m.init();
        f.engine.Seconds(0.7f);
        m.stop();
        f.engine.Seconds(0.25f);
        const float reached = m.music->Volume();
        ASSERT_GT(reached, 0.0f);
        ASSERT_LT(reached, 0.7f);

        m.play();
        // The clip starts again from its beginning, although the volume carries on from where the
        // fade-out left it.
        EXPECT_NEAR(m.music->Time(), 0.0f, 1e-4f);
        f.engine.Frames(1);
        // A fade-in that began again from zero would fail the lower bound, and a jump straight to
        // 0.7 the upper one.
        EXPECT_GE(m.music->Volume(), reached);
        EXPECT_LT(m.music->Volume(), reached + 0.1f);
        // The killed fade-out never comes back to stop the music.
        f.engine.Seconds(0.7f);
        EXPECT_TRUE(m.music->IsPlaying());
        EXPECT_FLOAT_EQ(m.music->Volume(), 0.7f);
    });
}

TEST(MusicFade, WithMusicOffTheStageLeavesTheMusicToTheSwitchButTheGarageStopsIt) {
    // The pause window (stage) and the settings window (garage) each start the music while the switch is
    // still off, then a stop comes with the switch off.
    ForBothControllers([](AudioControllerFixture& f, MusicControls& m) {
        // The name is all that tells the controllers apart here, so it must match the text given
        // in ControlsOf.
        const bool garage = std::string(m.name) == "garage";
        GameData::EnableMusic(false);
        m.init();
        f.engine.Seconds(1.0f);
        EXPECT_FALSE(m.music->IsPlaying());
        EXPECT_EQ(m.music->Volume(), 0.0f);
        EXPECT_NEAR(Listen(0.1).gain, 0.0, 1e-4);

        // Unlike init, an explicit play starts the music even with the switch off.
        m.play();
        f.engine.Seconds(0.7f);
        m.stop();
        f.engine.Seconds(0.7f);
        // The stage ignores a stop while the switch is off and plays on at 0.7; the garage fades
        // to zero and stops.
        EXPECT_EQ(m.music->IsPlaying(), !garage);
        EXPECT_FLOAT_EQ(m.music->Volume(), garage ? 0.0f : 0.7f);
        EXPECT_NEAR(Listen(0.1).gain, garage ? 0.0 : 0.7, 0.02);
    });
}

}  // namespace
}  // namespace hh::test
