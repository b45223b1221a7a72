/*
 * Checks the garage's audio controller on the loopback mix: the sounds switch, the near-even pick
 * between two coin clips, and the hard stop made by KillAllAudioTween. The last test also looks at
 * the tween service and the sources, because a fade left running would not show in a silent mix.
 */
#include "audio/MenuMusicController.h"

#include "AudioControllerFixture.h"
#include "audio/MusicFade.h"
#include "platform/tween/TweenService.h"

namespace hh::test {
namespace {

MenuMusicController& MakeMenu(AudioControllerFixture& f) { return f.Menu(); }

TEST(MenuMusicController, SoundsOffSilencesEveryEffectWhileTheMusicPlays) {
    struct Case {
        const char* name;
        void (MenuMusicController::*effect)();
    } cases[] = {
        {"click", &MenuMusicController::PlayClickSound},
        {"katching", &MenuMusicController::PlayKatchingSound},
        {"drill", &MenuMusicController::PlayDrillSound},
        {"coin", &MenuMusicController::PlayCoinSound},
    };
    for (const Case& c : cases) CheckSoundSwitch(c.name, c.effect, &MakeMenu);
}

TEST(MenuMusicController, CoinTicksPlayEitherVariantAboutHalfTheTime) {
    const std::vector<float> tones = {300.0f, 1200.0f};
    constexpr int kCalls = 400;
    AudioControllerFixture f;
    MenuMusicController& menu = f.Menu();
    menu.coin1 = audiotest::Sine(tones[0], 0.2f);
    menu.coin2 = audiotest::Sine(tones[1], 0.2f);
    int first = 0;
    for (const Played& p : ListenToDraws(kCalls, tones, menu.soundSource, [&] { menu.PlayCoinSound(); })) {
        first += p.variant == 0;
        // Unlike the stage test, this one leaves the source's volume alone, so each tick must be
        // heard at full level.
        EXPECT_NEAR(p.gain, 1.0, 0.02);
    }
    // The expected share is about 0.505, so between 175 and 230 first-variant ticks out of 400
    // pass.
    EXPECT_NEAR(first / double(kCalls), 50 / 99.0, 0.07);
}

TEST(MenuMusicController, KillAllAudioTweenCutsTheFadeTheEffectsAndTheMusicAtOnce) {
    // The play button: the music may still be fading in, or already fading out, when the screen fade ends.
    for (bool fadingOut : {false, true}) {
        SCOPED_TRACE(fadingOut ? "fading out" : "fading in");
        AudioControllerFixture f;
        MenuMusicController& c = f.Menu();
        c.InitMusic();
        // Half of the 0.6 second fade, which leaves the volume partway; the fading-out pass first
        // turns round here and then runs half a fade time down.
        f.engine.Seconds(0.3f);
        if (fadingOut) {
            c.StopBackgroundMusic();
            f.engine.Seconds(0.3f);
        }
        c.PlayClickSound();
        ASSERT_TRUE(c.soundSource.IsPlaying());
        const float volume = c.musicSource.Volume();
        // These two bounds prove that a fade is under way, without which the kill would have
        // nothing to cut.
        ASSERT_GT(volume, 0.0f);
        ASSERT_LT(volume, 0.7f);

        c.KillAllAudioTween();
        EXPECT_FALSE(TweenService::Instance().IsTweening(MusicFade::kTweenId));
        EXPECT_FALSE(c.musicSource.IsPlaying());
        EXPECT_FALSE(c.soundSource.IsPlaying());
        EXPECT_NEAR(Listen(0.1).gain, 0.0, 1e-4);
        // Longer than a whole fade, so a surviving tween would have moved the volume by now.
        f.engine.Seconds(0.7f);
        EXPECT_FLOAT_EQ(c.musicSource.Volume(), volume);
        EXPECT_FALSE(c.musicSource.IsPlaying());
    }
}

}  // namespace
}  // namespace hh::test
