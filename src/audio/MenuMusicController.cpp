/*
 * Runs the garage's music and effects on two sources. Awake tags the object and fills in missing
 * clips, InitMusic then silences the music and fades it in if the switch allows, and later starts
 * and stops go through MusicFade. Effects pass through PlayEffect, which tests the sound switch
 * for them.
 */
#include "audio/MenuMusicController.h"

#include "audio/AudioClips.h"
#include "audio/MusicFade.h"
#include "audio/SoundVariants.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/math/Random.h"

namespace hh {

void MenuMusicController::Awake() {
    Object().SetTag(kTag);  // the car display finds the controller by it
    // The garage music has no clip field of its own, so the test is made on the source.
    if (musicSource.Clip().IsEmpty()) musicSource.SetClip(AudioClips::Get(AudioClips::kGarageMusic));
    musicSource.SetLoop(true);
    AudioClips::LoadIfEmpty(buttonClick, AudioClips::kButtonClick);
    AudioClips::LoadIfEmpty(katching, AudioClips::kKatching);
    AudioClips::LoadIfEmpty(drill, AudioClips::kDrill);
    AudioClips::LoadIfEmpty(coin1, AudioClips::kCoin1);
    AudioClips::LoadIfEmpty(coin2, AudioClips::kCoin2);
}

void MenuMusicController::InitMusic() {
    // The fade climbs from the current volume, hence the zero before it.
    musicSource.SetVolume(0.0f);
    if (GameData::IsMusicEnabled()) PlayBackgroundMusic();
}

void MenuMusicController::PlayBackgroundMusic() { MusicFade::In(musicSource, AliveToken()); }

void MenuMusicController::StopBackgroundMusic() { MusicFade::Out(musicSource, AliveToken()); }

void MenuMusicController::KillAllAudioTween() {
    // The fade goes first, so that it no longer works on a source that is being stopped.
    MusicFade::Kill();
    if (soundSource.IsPlaying()) soundSource.Stop();
    if (musicSource.IsPlaying()) musicSource.Stop();
}

void MenuMusicController::PlayEffect(const AudioClip& clip) {
    if (GameData::IsSoundsEnabled()) soundSource.PlayOneShot(clip, 1.0f);
}

void MenuMusicController::PlayClickSound() { PlayEffect(buttonClick); }

void MenuMusicController::PlayKatchingSound() { PlayEffect(katching); }

void MenuMusicController::PlayDrillSound() { PlayEffect(drill); }

void MenuMusicController::PlayCoinSound() {
    // PlayEffect tests the switch too; testing here as well saves the random draw.
    if (!GameData::IsSoundsEnabled()) return;
    const int draw = Random::Range(SoundVariants::kCoinDrawMin, SoundVariants::kCoinDrawMax);
    PlayEffect(SoundVariants::Coin(draw) == 0 ? coin1 : coin2);
}

}  // namespace hh
