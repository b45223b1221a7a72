/*
 * Plays generated tones through sources and judges them by the rendered mix: its RMS level tells
 * gain and how many sounds overlap, its zero crossings tell pitch. Time moves only when a test
 * renders, so positions and endings can be worked out from the render lengths. The fixture opens
 * the loopback device for a test and closes it afterwards. Equal tones are started so that they
 * stay in phase, which lets their levels simply add.
 */
#include "platform/audio/AudioSource.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace hh;
using namespace hh::audiotest;

namespace {

// RMS of a half-scale sine on each speaker at full volume.
constexpr double kSineRms = 0.5 / M_SQRT2;

// Every test here listens to the real OpenAL mix through the loopback device.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so no test measures a
        // mix without the loopback device.
        ASSERT_EQ(AudioDevice::Instance().Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
        AudioDevice::Instance().SetMasterVolume(1.0f);
        AudioDevice::Instance().SetMuted(false);
    }
    void TearDown() override { AudioDevice::Instance().Close(); }
};

}  // namespace

// Volume is clamped to 0..1: 1.5 plays at full level and -1 is silent. A silent source still
// counts as playing.
TEST_F(AudioSourceTest, VolumeSetsTheLevelAndAboveOneCountsAsFull) {
    struct Case {
        float volume;
        double gain;
    } cases[] = {{1.0f, 1.0}, {0.5f, 0.5}, {0.25f, 0.25}, {0.0f, 0.0}, {1.5f, 1.0}, {-1.0f, 0.0}};
    AudioSource source;
    source.SetClip(Sine(441, 1.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        source.SetVolume(c.volume);
        source.Play();
        std::vector<float> mix = Render(0.1);
        EXPECT_NEAR(Rms(mix, 0), kSineRms * c.gain, 0.002);
        EXPECT_NEAR(Rms(mix, 1), kSineRms * c.gain, 0.002);
        EXPECT_TRUE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, PitchScalesTheFrequencyWhateverTheClipRate) {
    struct Case {
        int clipRate;
        float pitch;
        double hz;
    } cases[] = {
        {44100, 1.0f, 441}, {44100, 0.5f, 220.5}, {44100, 2.0f, 882}, {22050, 1.0f, 441}, {22050, 0.15f, 66.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clipRate << " Hz clip at pitch " << c.pitch);
        AudioSource source;
        source.SetClip(Sine(441, 2.0f, 0.5f, c.clipRate));
        source.SetPitch(c.pitch);
        source.Play();
        std::vector<float> mix = Render(0.5);
        // A sine crosses zero twice a period, so half the crossings is the frequency: 441 Hz at
        // pitch 0.15 gives 66.15.
        EXPECT_NEAR(ZeroCrossingsPerSecond(mix) / 2.0, c.hz, c.hz * 0.02);
    }
}

TEST_F(AudioSourceTest, LoopingClipPlaysOnPastItsEndAndAPlainOneStops) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "not looping");
        AudioSource source;
        source.SetClip(Sine(441, 0.1f));
        source.SetLoop(loop);
        source.Play();
        Render(0.25);
        // The tail covers 0.25 s to 0.32 s, well past the 0.1 s clip; when not looping, the place
        // has gone back to 0.
        std::vector<float> tail = Render(0.07);
        EXPECT_EQ(source.IsPlaying(), loop);
        EXPECT_NEAR(Rms(tail), loop ? kSineRms : 0.0, 0.003);
        // The place in a looping clip wraps round: 0.32 s into a 0.1 s clip is 0.02 s.
        EXPECT_NEAR(source.Time(), loop ? 0.02f : 0.0f, 0.001f);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapInsteadOfCuttingEachOther) {
    AudioSource source;
    AudioClip longTone = Sine(490, 0.3f);  // 490 Hz: 0.1 s is a whole number of periods
    AudioClip shortTone = Sine(490, 0.1f);

    source.PlayOneShot(longTone);
    std::vector<float> alone = Render(0.1);
    // It starts 0.1 s in, after 49 whole periods of the long tone, so the two line up and their
    // levels add.
    source.PlayOneShot(shortTone);
    std::vector<float> both = Render(0.1);
    std::vector<float> longOnly = Render(0.05);
    EXPECT_NEAR(Rms(alone), kSineRms, 0.002);
    EXPECT_NEAR(Rms(both), 2 * kSineRms, 0.004);  // in phase: twice the level
    EXPECT_NEAR(Rms(longOnly), kSineRms, 0.003);
    EXPECT_TRUE(source.IsPlaying());
    // 0.25 s have been rendered; this brings the long tone to 0.31 s, past its 0.3 s.
    Render(0.06);
    EXPECT_FALSE(source.IsPlaying());
}

// The gain is the clamped volume times the scale, and the scale may pass 1. Volume 2 with scale
// 0.25 gives 0.25, not 0.5.
TEST_F(AudioSourceTest, OneShotsShareTheSourceVolumeAndPitch) {
    struct Case {
        float volume;
        float scale;
        double gain;
    } cases[] = {{1.0f, 1.0f, 1.0}, {0.5f, 1.0f, 0.5}, {1.0f, 2.0f, 2.0}, {0.5f, 2.0f, 1.0}, {2.0f, 0.25f, 0.25}};
    AudioClip tone = Sine(441, 0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " scale " << c.scale);
        AudioSource source;
        source.SetVolume(c.volume);
        source.PlayOneShot(tone, c.scale);
        EXPECT_NEAR(Rms(Render(0.1)), kSineRms * c.gain, 0.003);
    }

    // Changes reach one-shots that already play, and a later one-shot alike.
    AudioSource source;
    source.PlayOneShot(Sine(441, 1.0f), 1.0f);
    source.SetVolume(0.5f);
    source.SetPitch(0.5f);
    std::vector<float> mix = Render(0.5);
    EXPECT_NEAR(Rms(mix), kSineRms * 0.5, 0.002);
    EXPECT_NEAR(ZeroCrossingsPerSecond(mix) / 2.0, 220.5, 4.0);
    // Stop() ends the sounds but keeps volume 0.5 and pitch 0.5: the next one-shot at scale 2 has
    // gain 1 and still sounds at 220.5 Hz.
    source.Stop();
    source.PlayOneShot(Sine(441, 1.0f), 2.0f);
    mix = Render(0.5);
    EXPECT_NEAR(Rms(mix), kSineRms, 0.002);
    EXPECT_NEAR(ZeroCrossingsPerSecond(mix) / 2.0, 220.5, 4.0);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShot) {
    AudioSource source;
    source.SetClip(Sine(441, 1.0f));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Sine(300, 1.0f));
    source.PlayOneShot(Sine(500, 1.0f));
    Render(0.05);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Rms(Render(0.05)), 0.0);
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource source;
    source.SetClip(Sine(441, 0.3f));
    source.Play();
    source.PlayOneShot(Sine(441, 0.3f));
    Render(0.1);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // The 0.5 s rendered here would outlast the 0.3 s clips; since they are held, 0.2 s remain for
    // after UnPause().
    EXPECT_EQ(Rms(Render(0.5)), 0.0);
    EXPECT_NEAR(source.Time(), 0.1f, 0.001f);

    source.UnPause();
    EXPECT_NEAR(Rms(Render(0.15)), 2 * kSineRms, 0.004);  // both go on, still in step
    EXPECT_TRUE(source.IsPlaying());
    Render(0.06);
    EXPECT_FALSE(source.IsPlaying());  // and end when their clip does
}

TEST_F(AudioSourceTest, PlayRestartsAndSeekingMovesInTheClip) {
    AudioSource source;
    source.SetClip(Sine(441, 1.0f));
    source.Play();
    Render(0.4);
    EXPECT_NEAR(source.Time(), 0.4f, 0.001f);
    // Play() on a playing source starts again from 0 rather than being ignored.
    source.Play();
    EXPECT_NEAR(source.Time(), 0.0f, 0.001f);
    source.SetTime(0.9f);
    Render(0.05);
    EXPECT_NEAR(source.Time(), 0.95f, 0.001f);
    Render(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndAnEmptyClipPlaysNothing) {
    AudioSource source;
    source.SetClip(Sine(441, 1.0f));
    source.Play();
    source.SetClip(Sine(300, 1.0f));
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(AudioClip());
    source.Play();
    source.PlayOneShot(AudioClip());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Rms(Render(0.05)), 0.0);
}

TEST_F(AudioSourceTest, StereoClipKeepsItsSidesAndMonoPlaysOnBoth) {
    std::vector<int16_t> leftOnly(2 * 4410);
    for (size_t i = 0; i < leftOnly.size(); i += 2) {
        // Even indexes are the left side of the interleaved frames and i / 2 is the frame number;
        // the right samples keep their initial 0.
        leftOnly[i] = int16_t(16384 * std::sin(2 * M_PI * 441 * double(i / 2) / kRate));
    }
    AudioSource stereo;
    stereo.SetClip(AudioClip::FromSamples(leftOnly, 2, kRate));
    stereo.Play();
    std::vector<float> mix = Render(0.1);
    EXPECT_NEAR(Rms(mix, 0), kSineRms, 0.002);
    EXPECT_EQ(Rms(mix, 1), 0.0);
}

TEST_F(AudioSourceTest, ManyOneShotsCutTheOldestAndDoNotGrowWithoutBound) {
    AudioSource source;
    // The tone is very quiet so that in-phase copies can add up linearly. The mix level then
    // counts the voices: kMaxOneShots times one tone, though three times as many were started.
    AudioClip tone = Sine(441, 1.0f, 0.01f);
    int before = AudioDevice::Instance().Mixer().SourcesInUse();
    for (int i = 0; i < 3 * AudioSource::kMaxOneShots; ++i) source.PlayOneShot(tone);
    EXPECT_EQ(AudioDevice::Instance().Mixer().SourcesInUse() - before, AudioSource::kMaxOneShots);
    EXPECT_NEAR(Rms(Render(0.1)), 0.01 / M_SQRT2 * AudioSource::kMaxOneShots, 0.002);
}

TEST_F(AudioSourceTest, AMovedSourceTakesItsSoundsAlong) {
    auto moved = std::make_unique<AudioSource>();
    moved->SetClip(Sine(441, 1.0f));
    moved->SetLoop(true);
    moved->Play();
    AudioSource target;
    target.SetClip(Sine(300, 1.0f));
    target.Play();

    target = std::move(*moved);  // target's own sound ends; the moved one goes on
    EXPECT_FALSE(moved->IsPlaying());
    // The moved-from source must have let go of its sound: neither stopping nor destroying it may
    // silence `target`.
    moved->Stop();
    moved.reset();
    EXPECT_TRUE(target.IsPlaying());
    std::vector<float> mix = Render(0.2);
    EXPECT_NEAR(Rms(mix), kSineRms, 0.002);
    // 441 Hz rather than 300 shows that the moved tone plays and the target's old one is gone.
    EXPECT_NEAR(ZeroCrossingsPerSecond(mix) / 2.0, 441, 5);

    AudioSource built(std::move(target));
    EXPECT_TRUE(built.IsPlaying());
    EXPECT_NEAR(Rms(Render(0.1)), kSineRms, 0.002);
}
