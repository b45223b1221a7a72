#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/LevelMusicController.h"
#include "audio/MenuMusicController.h"
#include "core/GameData.h"
#include "platform/AudioTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/math/Random.h"
#include "platform/scene/Scene.h"
#include "support/EngineHarness.h"

// The audio controllers on the loopback mix, with sine clips of known pitch: the music a low tone, every
// effect a higher one, so that a rendered slice tells which of them sounds and how loud.
namespace hh::test {

constexpr float kMusicHz = 400.0f;
constexpr float kEffectHz = 1000.0f;
// RMS on each speaker of a half-scale sine heard at full volume.
constexpr double kSineRms = 0.5 / M_SQRT2;

struct Heard {
    double hz;    // pitch of the slice
    double gain;  // its level against a sine at full volume
};

inline Heard Listen(double seconds) {
    std::vector<float> mix = audiotest::Render(seconds);
    return {audiotest::ZeroCrossingsPerSecond(mix) / 2.0, audiotest::Rms(mix) / kSineRms};
}

class AudioControllerFixture {
public:
    EngineHarness engine;
    MemorySettingsStore store;
    Scene& scene;
    AudioClip music = audiotest::Sine(kMusicHz, 1.0f);  // whole cycles: loops without a seam
    AudioClip effect = audiotest::Sine(kEffectHz, 1.0f);

    AudioControllerFixture() : scene(engine.EmptyScene()) {
        EXPECT_EQ(AudioDevice::Instance().Open(AudioDevice::Mode::Loopback), AudioDevice::Mode::Loopback);
        AudioDevice::Instance().SetMasterVolume(1.0f);
        AudioDevice::Instance().SetMuted(false);
        GameData::UseStore(store);
        Random::Seed(8);
    }
    ~AudioControllerFixture() { AudioDevice::Instance().Close(); }

    // A stage controller whose clips are all test tones, awake.
    LevelMusicController& Level() {
        return Make<LevelMusicController>([this](LevelMusicController& c) {
            for (AudioClip* clip : {&c.gpLoop1, &c.gpLoop2, &c.gpLoop3, &c.gpLoop4, &c.gpLoop5, &c.gpLoop6})
                *clip = music;
            for (AudioClip* clip : {&c.buttonClick, &c.zombieRoar1, &c.zombieRoar2, &c.zombieDeath1, &c.zombieDeath2,
                                    &c.zombieSplat, &c.shot1, &c.shot2, &c.explosion, &c.crateBreak1, &c.crateBreak2,
                                    &c.crateBreak3, &c.iceBreak1, &c.iceBreak2, &c.iceBreak3, &c.coin1, &c.coin2})
                *clip = effect;
        });
    }
    MenuMusicController& Menu() {
        return Make<MenuMusicController>([this](MenuMusicController& c) {
            c.musicSource.SetClip(music);
            for (AudioClip* clip : {&c.buttonClick, &c.katching, &c.drill, &c.coin1, &c.coin2}) *clip = effect;
        });
    }

private:
    // Fields are set while the object is inactive, as a scene builder does, so Awake loads nothing.
    template <class T>
    T& Make(const std::function<void(T&)>& setUp) {
        GameObject& object = scene.CreateObject("MusicController", nullptr, false);
        T& controller = object.AddComponent<T>();
        setUp(controller);
        object.SetActive(true);
        return controller;
    }
};

// The two controllers' music operations side by side, for the behaviours they share.
struct MusicControls {
    const char* name;
    std::function<void()> init, play, stop;
    AudioSource* music;
};

inline MusicControls ControlsOf(LevelMusicController& c) {
    return {"stage", [&c] { c.Init(); }, [&c] { c.PlayBackgroundMusic(); }, [&c] { c.StopBackgroundMusic(); },
            &c.musicSource};
}
inline MusicControls ControlsOf(MenuMusicController& c) {
    return {"garage", [&c] { c.InitMusic(); }, [&c] { c.PlayBackgroundMusic(); }, [&c] { c.StopBackgroundMusic(); },
            &c.musicSource};
}

// Plays `effect` once for each of `calls` draws and says which clip each one played (the index in `tones`,
// told by pitch) at which level. The source is stopped after each, so the next one is heard alone.
struct Played {
    int variant;
    double gain;
};
inline std::vector<Played> ListenToDraws(int calls, const std::vector<float>& tones, AudioSource& source,
                                         const std::function<void()>& effect) {
    std::vector<Played> played;
    for (int i = 0; i < calls; ++i) {
        effect();
        Heard h = Listen(0.04);
        int nearest = 0;
        for (size_t t = 1; t < tones.size(); ++t)
            if (std::abs(h.hz - tones[t]) < std::abs(h.hz - tones[size_t(nearest)])) nearest = int(t);
        EXPECT_NEAR(h.hz, tones[size_t(nearest)], tones[size_t(nearest)] * 0.1) << "call " << i;
        played.push_back({nearest, h.gain});
        source.Stop();
    }
    return played;
}

// Each effect operation with sounds off and on: off, nothing plays on the sound source and the mix is the
// music alone; on, the effect joins the music.
template <class Controller>
void CheckSoundSwitch(const char* name, void (Controller::*effect)(), Controller& (*make)(AudioControllerFixture&)) {
    SCOPED_TRACE(name);
    for (bool soundsOn : {false, true}) {
        SCOPED_TRACE(soundsOn ? "sounds on" : "sounds off");
        AudioControllerFixture f;
        GameData::EnableSounds(soundsOn);
        Controller& c = make(f);
        ControlsOf(c).init();
        f.engine.Seconds(0.7f);
        (c.*effect)();
        Heard h = Listen(0.1);
        EXPECT_TRUE(c.musicSource.IsPlaying());
        EXPECT_EQ(c.soundSource.IsPlaying(), soundsOn);
        if (soundsOn) {
            EXPECT_GT(h.gain, 0.72);
        } else {
            EXPECT_NEAR(h.gain, 0.7, 0.02);
            EXPECT_NEAR(h.hz, kMusicHz, 10.0);
        }
    }
}

}  // namespace hh::test
