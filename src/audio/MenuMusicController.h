#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace hh {

// The audio of the garage: its looping music and the one-shot effects of its buttons, purchases and car
// display. Music fades share the id "BGM" with the stages' controller. No class-wide instance: the garage
// menu holds it, the car display finds it by the tag "MusicController", which it gives its object on waking.
//
// Clips left empty when the object wakes are loaded from the game's sound files (AudioClips), the garage
// music onto the music source included.
class MenuMusicController : public Behaviour {
public:
    static constexpr const char* kTag = "MusicController";

    AudioSource musicSource;  // the garage music, looping
    AudioSource soundSource;  // the effects, as one-shots

    AudioClip buttonClick;
    AudioClip katching;  // a completed purchase
    AudioClip drill;     // the car display lowering the car
    AudioClip coin1, coin2;

    void Awake() override;

    // At the garage's start: the music silent, and fading in when music is on.
    void InitMusic();
    // Starts the music from the beginning and fades it up to 0.7 over 0.6 s.
    void PlayBackgroundMusic();
    // Fades the music out over 0.6 s and stops it, whatever the music switch says.
    void StopBackgroundMusic();
    // Cuts everything at once just before a stage loads: the music fade, the effects and the music.
    void KillAllAudioTween();

    // Effects: each plays once when sounds are on and does nothing otherwise.
    void PlayClickSound();
    void PlayKatchingSound();
    void PlayDrillSound();
    void PlayCoinSound();

private:
    void PlayEffect(const AudioClip& clip);
};

}  // namespace hh
