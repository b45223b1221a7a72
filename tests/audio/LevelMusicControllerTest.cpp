/*
 * Checks the stage's audio controller, mostly by measuring the pitch and level of a loopback mix:
 * the sounds switch, the pitch bend, the random choice of clips and loudness, and the order of the
 * sound-change listeners. Each run builds its own AudioControllerFixture, which opens the audio
 * device and seeds the random numbers, so no playing clip or draw carries over from one run to the
 * next.
 */
#include "audio/LevelMusicController.h"

#include "AudioControllerFixture.h"

namespace hh::test {
namespace {

// CheckSoundSwitch takes a plain function pointer, so the fixture's member function needs this
// wrapper.
LevelMusicController& MakeLevel(AudioControllerFixture& f) { return f.Level(); }

TEST(LevelMusicController, SoundsOffSilencesEveryEffectWhileTheMusicPlays) {
    struct Case {
        const char* name;
        void (LevelMusicController::*effect)();
    } cases[] = {
        {"click", &LevelMusicController::PlayClickSound},
        {"shot", &LevelMusicController::PlayShotSound},
        {"roar", &LevelMusicController::PlayZombieRoarSound},
        {"splat", &LevelMusicController::PlayZombieSplatSound},
        {"death", &LevelMusicController::PlayZombieDeathSound},
        {"explosion", &LevelMusicController::PlayExplosionSound},
        {"crate break", &LevelMusicController::PlayCrateBreakSound},
        {"coin", &LevelMusicController::PlayCoinSound},
    };
    for (const Case& c : cases) CheckSoundSwitch(c.name, c.effect, &MakeLevel);
}

TEST(LevelMusicController, SetPitchBendsTheMusicAndTheEffectsTogether) {
    for (float pitch : {1.0f, 0.5f, 0.15f}) {
        SCOPED_TRACE(pitch);
        AudioControllerFixture f;
        LevelMusicController& c = f.Level();
        c.Init();
        // This outlasts the music's fade-in of 0.6 seconds, so the tone is at its full level when
        // its pitch is measured.
        f.engine.Seconds(0.7f);
        c.SetPitch(pitch);
        // Pitch scales the frequency: at 0.15 the 400 Hz music must be heard at 60 Hz, within 1.8
        // Hz. Half a second still holds 30 cycles of that.
        EXPECT_NEAR(Listen(0.5).hz, kMusicHz * pitch, kMusicHz * pitch * 0.03);
        // With the music still playing, the zero crossings would come from two mixed tones and
        // give the pitch of neither.
        c.musicSource.Stop();
        c.PlayClickSound();
        EXPECT_NEAR(Listen(0.5).hz, kEffectHz * pitch, kEffectHz * pitch * 0.03);
    }
}

TEST(LevelMusicController, CrateBreaksAndCoinsPlayTheVariantOfTheirDrawAtItsVolume) {
    // Variants are told apart by pitch; the sound source at half volume keeps every effect below full.
    const std::vector<float> tones = {300.0f, 600.0f, 1200.0f};
    constexpr int kCalls = 400;
    struct Case {
        const char* name;
        int stage;
        void (LevelMusicController::*effect)();
        std::vector<double> shares;  // of the calls, per variant
        std::vector<double> gains;   // per variant; empty: drawn from 0.7 to 1.2 of the source's volume
    } cases[] = {
        {"wood crates", 2, &LevelMusicController::PlayCrateBreakSound, {33 / 99.0, 33 / 99.0, 33 / 99.0}, {}},
        {"ice", 6, &LevelMusicController::PlayCrateBreakSound, {40 / 99.0, 40 / 99.0, 19 / 99.0}, {0.175, 0.175, 0.35}},
        {"coins", 6, &LevelMusicController::PlayCoinSound, {50 / 99.0, 49 / 99.0}, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioControllerFixture f;
        // The stage decides which break clips are expected: wood at 2, ice at 6.
        GameData::SetActualLevelId(c.stage);
        LevelMusicController& level = f.Level();
        // Clips of the same rank share one tone in all three sets, so the index of the tone heard
        // is the variant number in every case.
        level.crateBreak1 = level.iceBreak1 = level.coin1 = audiotest::Sine(tones[0], 0.2f);
        level.crateBreak2 = level.iceBreak2 = level.coin2 = audiotest::Sine(tones[1], 0.2f);
        level.crateBreak3 = level.iceBreak3 = audiotest::Sine(tones[2], 0.2f);
        level.soundSource.SetVolume(0.5f);

        std::vector<Played> played = ListenToDraws(kCalls, tones, level.soundSource, [&] { (level.*c.effect)(); });
        std::vector<int> counts(c.shares.size(), 0);
        double lowest = 1.0, highest = 0.0;
        for (const Played& p : played) {
            // Coins have two variants but three tones are listened for, so a wrong clip could give
            // index 2, past the end of counts.
            ASSERT_LT(p.variant, int(counts.size()));
            ++counts[size_t(p.variant)];
            lowest = std::min(lowest, p.gain);
            highest = std::max(highest, p.gain);
            // Gains are measured against a full-volume sine and so include the source's 0.5: an
            // expected 0.35 means the effect itself was played at 0.7.
            if (!c.gains.empty()) { EXPECT_NEAR(p.gain, c.gains[size_t(p.variant)], 0.01); }
        }
        // Over 400 draws a share near one half has a standard deviation of about 0.025, so a
        // tolerance of 0.07 leaves nearly three of them.
        for (size_t v = 0; v < counts.size(); ++v)
            EXPECT_NEAR(counts[v] / double(kCalls), c.shares[v], 0.07) << "variant " << v;
        if (c.gains.empty()) {
            // The source's half volume turns the range 0.7 to 1.2 into 0.35 to 0.6; the extra 0.01
            // covers measuring error.
            EXPECT_GE(lowest, 0.5 * 0.7 - 0.01);
            EXPECT_LE(highest, 0.5 * 1.2 + 0.01);
            EXPECT_GT(highest - lowest, 0.2);  // a fresh loudness each time
        }
    }
}

TEST(LevelMusicController, SoundChangedCallsTheLiveListenersInTheOrderTheySubscribed) {
    AudioControllerFixture f;
    LevelMusicController& c = f.Level();
    c.OnSoundChange();  // nobody listens yet
    std::string calls;
    c.SoundChanged += [&] { calls += "a"; };
    GameObject& gone = f.scene.CreateObject("gone geyser");
    // This listener is tied to an object that is destroyed before the next call, so its "x" must
    // not turn up in the result.
    c.SoundChanged.Add([&] { calls += "x"; }, gone.AliveToken());
    c.SoundChanged.Add([&] { calls += "b"; }, f.scene.CreateObject("geyser").AliveToken());
    f.scene.DestroyImmediate(gone);
    c.OnSoundChange();
    c.OnSoundChange();
    // Two calls give "ab" twice: the listener without a token comes first, and removing the middle
    // one leaves the order of the others alone.
    EXPECT_EQ(calls, "abab");
}

}  // namespace
}  // namespace hh::test
