/*
 * Drives the one shared audio device through its null and loopback modes and checks time, level
 * and recordings. Tests start sources, push time forward with frames or direct renders, then
 * measure the mix or load the recorded file back. Sources are meant to outlast a change of device,
 * so closing and opening happen under playing sounds. Since the device is a singleton, the fixture
 * resets it around each test; one test also saves and restores environment variables.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace hh;
using namespace hh::audiotest;

namespace {

constexpr double kSineRms = 0.5 / M_SQRT2;

class AudioDeviceTest : public ::testing::Test {
protected:
    // Close() leaves the device in Null mode, which the first test asserts. Volume and mute are
    // reset too, since they live in the shared instance and would carry into the next test.
    void SetUp() override {
        device.Close();
        device.SetMasterVolume(1.0f);
        device.SetMuted(false);
    }
    void TearDown() override { SetUp(); }

    AudioDevice& device = AudioDevice::Instance();
};

double MaxAbs(const std::vector<float>& mix) {
    float m = 0.0f;
    for (float v : mix) m = std::max(m, std::abs(v));
    return m;
}

}  // namespace

TEST_F(AudioDeviceTest, NullDeviceAcceptsEveryCallAndKeepsTime) {
    ASSERT_EQ(device.GetMode(), AudioDevice::Mode::Null);
    ScratchDir dir;
    EXPECT_TRUE(device.StartRecording(dir / "null.wav"));
    device.SetMasterVolume(0.3f);
    device.SetMuted(true);

    AudioSource music, effects;
    music.SetClip(Sine(441, 0.2f));
    music.SetVolume(0.7f);
    music.Play();
    // After 0.15 s this 0.1 s one-shot is over, but the 0.3 s one below it still keeps `effects`
    // playing.
    effects.PlayOneShot(Sine(441, 0.1f), 2.0f);
    effects.PlayOneShot(Sine(441, 0.3f));
    EXPECT_TRUE(music.IsPlaying());
    device.RenderFrame(0.15);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 0.15f, 1e-4f);
    EXPECT_TRUE(effects.IsPlaying());

    // Pitch runs a clip faster, pause holds it, looping keeps it going; the mix stays silent.
    music.SetPitch(2.0f);
    music.Pause();
    // Only `music` is paused, so this second ends the one-shot while the music stays at 0.15 s.
    device.RenderFrame(1.0);
    EXPECT_TRUE(music.IsPaused());
    EXPECT_FALSE(effects.IsPlaying());
    music.UnPause();
    std::vector<float> mix = Render(0.03);
    EXPECT_FALSE(music.IsPlaying());  // 0.15 s + 2 * 0.03 s is past the 0.2 s clip
    EXPECT_EQ(MaxAbs(mix), 0.0);

    music.SetLoop(true);
    music.Play();
    music.SetTime(0.1f);
    device.RenderFrame(3.0);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());

    // The recording is silence as long as the frames rendered.
    ASSERT_TRUE(device.StopRecording());
    AudioClip recorded = AudioClip::Load(dir / "null.wav");
    ASSERT_FALSE(recorded.IsEmpty());
    // The 0.03 s passed to Render() counts as well: 4.18 s in all, 184338 frames at 44100 Hz.
    EXPECT_EQ(recorded.Frames(), std::lround((0.15 + 1.0 + 0.03 + 3.0) * kRate));
    for (int16_t s : recorded.Data()->Pcm()) ASSERT_EQ(s, 0);
}

TEST_F(AudioDeviceTest, NullDeviceKeepsTheTimeOfAFileClipWithoutDecodingIt) {
    AudioClip tone = AudioClip::Load(HILLHAVOC_TEST_FIXTURES "/audio/tone.ogg");
    AudioSource source;
    source.SetClip(tone);
    source.Play();
    device.RenderFrame(0.2);
    EXPECT_TRUE(source.IsPlaying());
    device.RenderFrame(0.1);
    EXPECT_FALSE(source.IsPlaying()) << "the 0.25 s tone has ended";
    EXPECT_FALSE(tone.Data()->IsDecoded()) << "a muted run decodes no sound";
}

// A master volume above 1 counts as 1, and mute overrides the volume.
TEST_F(AudioDeviceTest, MasterVolumeAndMuteScaleTheWholeMix) {
    struct Case {
        float master;
        bool muted;
        double gain;
    } cases[] = {{1.0f, false, 1.0}, {0.5f, false, 0.5}, {2.0f, false, 1.0}, {1.0f, true, 0.0}, {0.0f, false, 0.0}};
    ASSERT_EQ(device.Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
    AudioSource a, b;
    // Two equal tones started together add in phase, so the level at full gain is twice one
    // tone's. The clips last 5 s, longer than the 0.65 s the five cases render.
    a.SetClip(Sine(441, 5.0f));
    b.SetClip(Sine(441, 5.0f));
    a.Play();
    b.Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "master " << c.master << (c.muted ? " muted" : ""));
        device.SetMasterVolume(c.master);
        device.SetMuted(c.muted);
        Render(0.03);  // let the listener's gain settle
        EXPECT_NEAR(Rms(Render(0.1)), 2 * kSineRms * c.gain, 0.004);
    }
}

TEST_F(AudioDeviceTest, RecordingHoldsTheMixForExactlyTheRunTime) {
    struct Case {
        double frameSeconds;
        int frames;
        int64_t expectedFrames;
    } cases[] = {{1.0 / 60, 90, 66150}, {1.0 / 30, 45, 66150}, {0.007, 100, 30870}};
    ScratchDir dir;
    AudioSource source;
    source.SetClip(Sine(441, 1.0f));
    // The run lasts up to 1.5 s and the clip 1 s, so it must loop to keep the level even to the
    // end.
    source.SetLoop(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        ASSERT_EQ(device.OpenForRun(true, dir / "run.wav"), AudioDevice::Mode::Loopback);  // --mute does not silence it
        ASSERT_TRUE(device.IsRecording());
        source.Play();
        for (int i = 0; i < c.frames; ++i) device.RenderFrame(c.frameSeconds);
        ASSERT_TRUE(device.StopRecording());
        EXPECT_FALSE(device.IsRecording());

        AudioClip recorded = AudioClip::Load(dir / "run.wav");
        ASSERT_EQ(recorded.Channels(), 2);
        EXPECT_EQ(recorded.SampleRate(), kRate);
        EXPECT_EQ(recorded.Frames(), c.expectedFrames);
        double sum = 0.0;
        for (int16_t s : recorded.Data()->Pcm()) sum += double(s) * s;
        EXPECT_NEAR(std::sqrt(sum / double(recorded.Data()->Pcm().size())) / 32767.0, kSineRms, 0.002);
    }
}

TEST_F(AudioDeviceTest, SourcesCarryOverAChangeOfDevice) {
    ASSERT_EQ(device.Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
    AudioSource music, effect;
    music.SetClip(Sine(441, 1.0f));
    music.SetLoop(true);
    music.Play();
    effect.SetClip(Sine(441, 0.2f));
    effect.Play();
    Render(0.1);

    device.Close();  // both run on as clocks
    EXPECT_TRUE(music.IsPlaying());
    device.RenderFrame(0.5);
    // 0.1 s heard plus 0.5 s counted without a device is 0.6 s; the 0.2 s effect runs out
    // meanwhile.
    EXPECT_NEAR(music.Time(), 0.6f, 0.001f);
    EXPECT_FALSE(effect.IsPlaying());

    ASSERT_EQ(device.Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
    EXPECT_TRUE(music.IsPlaying());
    Render(0.02);  // OpenAL fades in a sound that starts part-way
    EXPECT_NEAR(Rms(Render(0.1)), kSineRms, 0.002);
    // The clock goes on from 0.6 s through the 0.02 s and 0.1 s renders.
    EXPECT_NEAR(music.Time(), 0.72f, 0.001f);
    music.Stop();
    effect.Play();
    EXPECT_NEAR(Rms(Render(0.1)), kSineRms, 0.002);
}

// A recording needs a real mix, so it picks Loopback over both mute and the dummy driver. Without
// one, mute or a dummy driver gives Null.
TEST_F(AudioDeviceTest, ModeFollowsTheCommandLineAndTheEnvironment) {
    struct Case {
        bool mute;
        bool recording;
        const char* sdlDriver;  // SDL_AUDIODRIVER, or null for unset
        AudioDevice::Mode mode;
    } cases[] = {
        {false, false, nullptr, AudioDevice::Mode::Output},  {true, false, nullptr, AudioDevice::Mode::Null},
        {false, false, "dummy", AudioDevice::Mode::Null},    {false, false, "alsa", AudioDevice::Mode::Output},
        {false, true, "dummy", AudioDevice::Mode::Loopback}, {true, true, nullptr, AudioDevice::Mode::Loopback},
    };
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because later setenv() calls may invalidate the pointer from getenv().
    // From here on `before` only tells whether the variable was set.
    std::string saved = before ? before : "";
    const char* openalBefore = std::getenv("ALSOFT_DRIVERS");
    std::string openalSaved = openalBefore ? openalBefore : "";
    // A value inherited from the shell could change the chosen mode, as the "null" case after the
    // loop shows.
    unsetenv("ALSOFT_DRIVERS");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mute << c.recording << (c.sdlDriver ? c.sdlDriver : "-"));
        if (c.sdlDriver) {
            setenv("SDL_AUDIODRIVER", c.sdlDriver, 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        EXPECT_EQ(AudioDevice::ModeFor(c.mute, c.recording), c.mode);
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    EXPECT_EQ(AudioDevice::ModeFor(false, false), AudioDevice::Mode::Null);
    if (openalBefore) setenv("ALSOFT_DRIVERS", openalSaved.c_str(), 1);
    else unsetenv("ALSOFT_DRIVERS");
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioDeviceTest, ARecordingThatCannotBeCreatedIsLoggedAndTheRunGoesOn) {
    ScratchDir dir;
    LogCapture log(dir);
    std::string path = dir / "no-such-folder/run.wav";
    EXPECT_FALSE(device.StartRecording(path));
    EXPECT_FALSE(device.IsRecording());
    device.RenderFrame(0.1);
    EXPECT_NE(log.Text().find(path), std::string::npos);
}

TEST_F(AudioDeviceTest, SixteenBitMixLimitsLoudSoundsInsteadOfWrappingRound) {
    struct Case {
        float volumeScale;
        double rms;       // of the 16-bit mix, in full-scale units
        int16_t extreme;  // the largest sample
    } cases[] = {{1.0f, kSineRms, 16384},
                 {4.0f, 1.0 / M_SQRT2, 32766}};  // a sine at twice full scale, held just under it, not cut flat
    ASSERT_EQ(device.Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volumeScale);
        // A new source per case: half of the 0.2 s one-shot is still unplayed after the render and
        // would add to the next mix if it outlived its source.
        AudioSource source;
        source.PlayOneShot(Sine(441, 0.2f), c.volumeScale);
        std::vector<int16_t> mix(2 * 4410);
        device.Render(mix.data(), 4410);
        double sum = 0.0;
        int16_t extreme = 0;
        for (int16_t s : mix) {
            sum += double(s) * s;
            extreme = std::max(extreme, s);
        }
        EXPECT_NEAR(std::sqrt(sum / double(mix.size())) / 32767.0, c.rms, 0.01);
        EXPECT_NEAR(extreme, c.extreme, 2);
    }
}
