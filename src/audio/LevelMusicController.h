#pragma once
#include "audio/SoundChangeEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SingleInstance.h"

namespace hh {

// The audio of a stage scene: the stage's looping music on one source and every sound effect as a
// one-shot on the other. The music follows the player's music switch, every effect the sound switch
// (both in GameData); music fades are real-time tweens with the id "BGM".
//
// Clips left empty when the object wakes are loaded from the game's sound files (AudioClips); set them
// on an inactive object to use others. Reached by others through Instance().
class LevelMusicController : public Behaviour {
public:
    static LevelMusicController* Instance() { return SingleInstance<LevelMusicController>::Get(); }

    AudioSource musicSource;  // the background music, looping
    AudioSource soundSource;  // every sound effect, as one-shots

    AudioClip buttonClick;
    AudioClip gpLoop1, gpLoop2, gpLoop3, gpLoop4, gpLoop5, gpLoop6;  // music of stages 1 to 6
    AudioClip zombieRoar1, zombieRoar2;
    AudioClip zombieDeath1, zombieDeath2;
    AudioClip zombieSplat;
    AudioClip shot1, shot2;
    AudioClip explosion;
    AudioClip crateBreak1, crateBreak2, crateBreak3;
    AudioClip iceBreak1, iceBreak2, iceBreak3;  // the crate breaks of the ice stage
    AudioClip coin1, coin2;

    // Raised by OnSoundChange() (and by the pause window's sound button) after the sound switch flipped.
    // Geysers listen to start or stop their hiss.
    SoundChangeEvent SoundChanged;

    void Awake() override;
    void OnDestroy() override;

    // Once, while the run is set up: puts the stage's music on the music source, silent, and fades it in
    // when music is on.
    void Init();
    // Starts the music from the beginning and fades it up to 0.7 over 0.6 s (whatever the music switch says:
    // the pause window calls it just before switching music on).
    void PlayBackgroundMusic();
    // With music on: fades the music out over 0.6 s and stops it. With music off: nothing.
    void StopBackgroundMusic();
    // Tells the listeners of SoundChanged that the sound switch changed.
    void OnSoundChange();
    // Pitch of the music and the effects together (slow motion bends both; 1 is normal). A slow-motion tween
    // that outlives the stage reaches no controller: call it through Instance(), which is then none.
    void SetPitch(float pitch);
    // A random loudness for effects: uniform from 0.8 to 1.3.
    static float SoundVolume();

    // Sound effects: each plays once on the sound source when sounds are on, and does nothing otherwise.
    void PlayClickSound();        // a button of the stage's interface
    void PlayShotSound();         // the roof gun fires
    void PlayZombieRoarSound();   // a zombie wakes for the first time
    void PlayZombieSplatSound();  // a zombie is hit
    void PlayZombieDeathSound();  // for scene bindings; no event of the game plays it
    void PlayExplosionSound();    // a barrel explodes
    void PlayCrateBreakSound();   // a crate breaks (ice on the ice stage)
    void PlayCoinSound();         // a coin tick of the result screen's count

private:
    // The music field of a stage number; numbers past 5 (or before 1) get the last stage's.
    AudioClip& StageLoop(int stage);
    void PlayEffect(const AudioClip& clip, float volumeScale);
};

}  // namespace hh
