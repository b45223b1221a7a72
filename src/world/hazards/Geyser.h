#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace hh {

class ParticleSystem;

// A steam jet with a hissing loop: it starts the first time it comes into view and fades out when the
// object collector behind the car reaches it. Its sound follows the player's sound switch: switched on, it
// comes back only while the jet is on, so geysers not seen yet or already put away stay silent.
class Geyser : public Behaviour {
public:
    static constexpr float kJetVolume = 0.7f;         // the jet's sound at full
    static constexpr float kSoundFadeSeconds = 0.3f;  // its fade in and out

    ParticleSystem* particles = nullptr;
    AudioSource audioSource;           // looping
    GameObject* mainObject = nullptr;  // the whole geyser, put away when it stops
    bool isPlaying = false;

    void Start() override;
    bool WatchesVisibility() const override { return true; }
    void OnBecameVisible() override;
    void StartGeyser();
    void StopGeyserSound();
    void OnSoundChange();

private:
    // Starts the loop from its beginning and fades it up.
    void PlaySound();

    bool stopping_ = false;  // put away: fading out, then gone
};

}  // namespace hh
