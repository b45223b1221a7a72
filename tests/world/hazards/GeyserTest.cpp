/*
 * Drives a geyser through being seen, being put away and having sounds switched, and watches its
 * particle jet and its looping sound. OnBecameVisible starts both, StopGeyserSound fades the sound
 * and then deactivates the object, and OnSoundChange brings the sound in line with the setting.
 * The tests call these methods directly and advance the engine to let the fades finish. Stopping
 * the jet is a separate call that comes before StopGeyserSound.
 */
#include "world/hazards/Geyser.h"

#include <gtest/gtest.h>

#include "audio/AudioClips.h"
#include "core/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/GameObject.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineHarness.h"

namespace hh {
namespace {

struct GeyserFixture {
    test::EngineHarness engine;
    MemorySettingsStore store;
    Geyser* geyser = nullptr;
    ParticleSystem* jet = nullptr;
    GeyserFixture() {
        // The sound setting is kept in memory, so switching it here does not touch stored
        // settings.
        GameData::UseStore(store);
        Scene& scene = engine.EmptyScene();
        GameObject& root = scene.CreateObject("geyser", nullptr, false);
        ParticleSystem::Settings settings;
        settings.playOnAwake = false;
        jet = &root.AddComponent<ParticleSystem>(settings);
        geyser = &root.AddComponent<Geyser>();
        geyser->particles = jet;
        geyser->mainObject = &root;
        // One second of mono sound at a constant level; looping keeps it playing through longer
        // waits, so silence means that it was stopped.
        std::vector<float> hiss(44100, 0.2f);
        geyser->audioSource.SetClip(AudioClip::FromSamples(hiss, 1, 44100));
        geyser->audioSource.SetLoop(true);
        // Starting from zero means that the 0.7 measured later was reached by the fade-in.
        geyser->audioSource.SetVolume(0.0f);
        root.SetActive(true);
        engine.Frames(1);
    }
};

TEST(Geyser, StartsOnceWhenSeenAndFadesAwayWhenPutAway) {
    GeyserFixture f;
    f.geyser->OnBecameVisible();
    f.engine.Seconds(0.4f);
    EXPECT_TRUE(f.jet->IsPlaying());
    EXPECT_TRUE(f.geyser->audioSource.IsPlaying());
    EXPECT_NEAR(f.geyser->audioSource.Volume(), 0.7f, 1e-3f);
    // Moving the play position to the middle of the clip makes a restart show, since that would
    // put it back near zero.
    f.geyser->audioSource.SetTime(0.5f);
    f.geyser->OnBecameVisible();  // seen again: not restarted
    EXPECT_NEAR(f.geyser->audioSource.Time(), 0.5f, 0.05f);

    f.jet->Stop();
    f.geyser->StopGeyserSound();
    f.engine.Seconds(0.4f);
    EXPECT_FALSE(f.geyser->audioSource.IsPlaying());
    EXPECT_FALSE(f.geyser->Object().ActiveSelf());
}

TEST(Geyser, SwitchingSoundsOnBringsBackOnlyAJetThatIsOn) {
    struct Case {
        const char* name;
        bool seen;
        // The first test shows the fade-out finished within 0.4 seconds, so 0.1 lands inside it
        // and 1.0 well after it.
        float putAwaySecondsAgo;  // < 0: not put away
        bool sounds;
    } cases[] = {
        {"seen while sounds were off", true, -1.0f, true},
        {"not seen yet", false, -1.0f, false},
        {"fading out behind the car", true, 0.1f, false},
        {"put away", true, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeyserFixture f;
        GameData::EnableSounds(false);
        if (c.seen) f.geyser->OnBecameVisible();
        f.engine.Seconds(0.4f);
        EXPECT_EQ(f.jet->IsPlaying(), c.seen);  // the jet shows, silently
        EXPECT_FALSE(f.geyser->audioSource.IsPlaying());
        if (c.putAwaySecondsAgo >= 0.0f) {
            f.jet->Stop();
            f.geyser->StopGeyserSound();
            f.engine.Seconds(c.putAwaySecondsAgo);
        }
        GameData::EnableSounds(true);
        // The setting and the notification are separate steps: the geyser is told by hand after
        // the value has changed.
        f.geyser->OnSoundChange();
        EXPECT_EQ(f.geyser->audioSource.IsPlaying(), c.sounds);
        f.engine.Seconds(0.4f);
        // The second look, after the fade time, catches a sound that starts late or dies away
        // again.
        EXPECT_EQ(f.geyser->audioSource.IsPlaying(), c.sounds);
        if (c.sounds) { EXPECT_NEAR(f.geyser->audioSource.Volume(), 0.7f, 1e-3f); }
        GameData::EnableSounds(false);
        f.geyser->OnSoundChange();
        // No time passes between the call and this check, so switching sounds off must silence the
        // geyser at once, without a fade.
        EXPECT_FALSE(f.geyser->audioSource.IsPlaying());
    }
}

}  // namespace
}  // namespace hh
