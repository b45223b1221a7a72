#include "platform/audio/AudioMixer.h"

#include "AudioTestSupport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace hh;
using namespace hh::audiotest;

namespace {

// A loud, hard burst: a decaying square wave with noise, as explosions and crashes are.
AudioClip Burst(float hz, float seconds, uint64_t seed) {
    Random::Seed(seed);
    std::vector<float> samples(size_t(seconds * float(kRate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kRate;
        const float square = std::sin(2.0 * M_PI * hz * t) >= 0.0 ? 0.6f : -0.6f;
        const float noise = Random::Range(-0.35f, 0.35f);
        samples[i] = (square + noise) * float(std::exp(-t * 3.0));
    }
    return AudioClip::FromSamples(samples, 1, kRate, "burst");
}

double Peak(const std::vector<float>& mix) {
    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    return peak;
}

}  // namespace

TEST(AudioMixer, ABusyLoudMixStaysBelowFullScaleAndAQuietOneIsLeftAlone) {
    AudioDevice& device = AudioDevice::Instance();
    ASSERT_EQ(device.Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
    device.SetMasterVolume(1.0f);
    device.SetMuted(false);
    {
        // Music under every effect at once, each at the largest volume scale a sound can have, more set off
        // every tenth of a second: louder than any moment of a run.
        AudioSource music;
        music.SetClip(Sine(110.0f, 1.0f, 0.9f));
        music.SetLoop(true);
        music.Play();
        std::vector<AudioSource> effects(6);
        std::vector<AudioClip> bursts;
        for (int i = 0; i < 6; ++i) bursts.push_back(Burst(60.0f + 37.0f * float(i), 0.8f, uint64_t(i + 1)));
        std::vector<float> mix;
        for (int step = 0; step < 30; ++step) {
            effects[size_t(step) % effects.size()].PlayOneShot(bursts[size_t(step) % bursts.size()],
                                                               AudioMixer::kMaxGain);
            std::vector<float> slice = Render(0.1);
            mix.insert(mix.end(), slice.begin(), slice.end());
        }
        EXPECT_LT(Peak(mix), 1.0);
        EXPECT_GT(Rms(mix), 0.3);  // limited, not silenced
        music.Stop();
        for (AudioSource& e : effects) e.Stop();
        Render(0.2);  // the limiter lets go
    }
    {
        AudioSource quiet;
        quiet.SetClip(Sine(441.0f, 1.0f, 0.5f));
        quiet.SetLoop(true);
        quiet.Play();
        std::vector<float> mix = Render(0.5);
        EXPECT_NEAR(Peak(mix), 0.5, 0.01);
        EXPECT_NEAR(Rms(mix), 0.5 / M_SQRT2, 0.01);
    }
    device.Close();
}
