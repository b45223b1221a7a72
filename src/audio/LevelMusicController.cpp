/*
 * Plays a stage's music and sound effects on two separate sources. Awake claims the single
 * instance and fills the empty effect clips; Init later picks the music by the stage number in
 * GameData and starts it if music is on. Music starts and stops go through MusicFade, while each
 * effect method tests the sound switch, chooses a clip and volume, and hands them to PlayEffect.
 */
#include "audio/LevelMusicController.h"

#include "audio/AudioClips.h"
#include "audio/MusicFade.h"
#include "audio/SoundVariants.h"
#include "core/GameData.h"
#include "platform/math/Random.h"

namespace hh {

void LevelMusicController::Awake() {
    SingleInstance<LevelMusicController>::Claim(this);
    musicSource.SetLoop(true);
    // The stage's music is loaded by Init: a piece is large, and a stage plays one of them.
    AudioClips::LoadIfEmpty(buttonClick, AudioClips::kButtonClick);
    AudioClips::LoadIfEmpty(zombieRoar1, AudioClips::kZombieRoar1);
    AudioClips::LoadIfEmpty(zombieRoar2, AudioClips::kZombieRoar2);
    AudioClips::LoadIfEmpty(zombieDeath1, AudioClips::kZombieDeath1);
    AudioClips::LoadIfEmpty(zombieDeath2, AudioClips::kZombieDeath2);
    AudioClips::LoadIfEmpty(zombieSplat, AudioClips::kZombieSplat);
    AudioClips::LoadIfEmpty(shot1, AudioClips::kShot1);
    AudioClips::LoadIfEmpty(shot2, AudioClips::kShot2);
    AudioClips::LoadIfEmpty(explosion, AudioClips::kExplosion);
    AudioClips::LoadIfEmpty(crateBreak1, AudioClips::kCrateBreak1);
    AudioClips::LoadIfEmpty(crateBreak2, AudioClips::kCrateBreak2);
    AudioClips::LoadIfEmpty(crateBreak3, AudioClips::kCrateBreak3);
    AudioClips::LoadIfEmpty(iceBreak1, AudioClips::kIceBreak1);
    AudioClips::LoadIfEmpty(iceBreak2, AudioClips::kIceBreak2);
    AudioClips::LoadIfEmpty(iceBreak3, AudioClips::kIceBreak3);
    AudioClips::LoadIfEmpty(coin1, AudioClips::kCoin1);
    AudioClips::LoadIfEmpty(coin2, AudioClips::kCoin2);
}

// Undoes the claim made in Awake, so that Instance() does not hand out a destroyed controller.
void LevelMusicController::OnDestroy() { SingleInstance<LevelMusicController>::Release(this); }

AudioClip& LevelMusicController::StageLoop(int stage) {
    switch (stage) {
        case 1: return gpLoop1;
        case 2: return gpLoop2;
        case 3: return gpLoop3;
        case 4: return gpLoop4;
        case 5: return gpLoop5;
        // Stage 6 and numbers outside 1 to 6 land here. AudioClips::StageMusic sends the same
        // numbers to stage 6's file, and the two must agree, or Init would load one stage's piece
        // into another's field.
        default: return gpLoop6;
    }
}

void LevelMusicController::Init() {
    const int stage = GameData::ActualLevelId();
    // Taken by reference, so that the piece loaded below stays in the controller's own field.
    AudioClip& loop = StageLoop(stage);
    AudioClips::LoadIfEmpty(loop, AudioClips::StageMusic(stage));
    musicSource.SetClip(loop);
    // A fade starts from the source's current volume, so this zero makes the first one climb from
    // silence, even if music is switched on only later.
    musicSource.SetVolume(0.0f);
    if (GameData::IsMusicEnabled()) PlayBackgroundMusic();
}

// The token ties the fade to this controller, because the tween works on musicSource by reference.
void LevelMusicController::PlayBackgroundMusic() { MusicFade::In(musicSource, AliveToken()); }

void LevelMusicController::StopBackgroundMusic() {
    // Call this while the music switch is still on: once it is off, the method returns here and
    // the music is left playing.
    if (!GameData::IsMusicEnabled()) return;
    MusicFade::Out(musicSource, AliveToken());
}

void LevelMusicController::OnSoundChange() {
    if (SoundChanged.HasListeners()) SoundChanged.Invoke();
}

void LevelMusicController::SetPitch(float pitch) {
    musicSource.SetPitch(pitch);
    soundSource.SetPitch(pitch);
}

float LevelMusicController::SoundVolume() { return Random::Range(0.8f, 1.3f); }

void LevelMusicController::PlayEffect(const AudioClip& clip, float volumeScale) {
    soundSource.PlayOneShot(clip, volumeScale);
}

void LevelMusicController::PlayClickSound() {
    if (!GameData::IsSoundsEnabled()) return;
    PlayEffect(buttonClick, 1.0f);
}

void LevelMusicController::PlayShotSound() {
    // The switch is tested before the draw, so no random number is used up while sounds are off.
    if (!GameData::IsSoundsEnabled()) return;
    const int draw = Random::Range(0, SoundVariants::kPairDrawMax);
    // The scale runs from 0.9 to 1.4. A draw of 49 plays shot1, a draw of 50 shot2.
    PlayEffect(SoundVariants::Pair(draw) == 0 ? shot1 : shot2, SoundVolume() + 0.1f);
}

void LevelMusicController::PlayZombieRoarSound() {
    if (!GameData::IsSoundsEnabled()) return;
    const int draw = Random::Range(0, SoundVariants::kPairDrawMax);
    // Roars have a fixed, low scale instead of the random loudness of shots and deaths.
    PlayEffect(SoundVariants::Pair(draw) == 0 ? zombieRoar1 : zombieRoar2, 0.25f);
}

void LevelMusicController::PlayZombieSplatSound() {
    if (!GameData::IsSoundsEnabled()) return;
    PlayEffect(zombieSplat, SoundVolume() + 0.1f);
}

void LevelMusicController::PlayZombieDeathSound() {
    if (!GameData::IsSoundsEnabled()) return;
    const int draw = Random::Range(0, SoundVariants::kPairDrawMax);
    PlayEffect(SoundVariants::Pair(draw) == 0 ? zombieDeath1 : zombieDeath2, SoundVolume());
}

void LevelMusicController::PlayExplosionSound() {
    if (!GameData::IsSoundsEnabled()) return;
    // Far above 1: the explosion always plays at the source's full volume.
    PlayEffect(explosion, SoundVolume() + 2.0f);
}

void LevelMusicController::PlayCrateBreakSound() {
    if (!GameData::IsSoundsEnabled()) return;
    const int stage = GameData::ActualLevelId();
    // The variant is 0, 1 or 2, which keeps it inside the three-element arrays below. A draw of 70
    // gives 1 on the ice stage, so iceBreak2 at 0.35, but 2 elsewhere, so crateBreak3.
    const int variant = SoundVariants::CrateBreak(stage, Random::Range(0, SoundVariants::kCrateDrawMax));
    if (stage == SoundVariants::kIceStage) {
        const AudioClip* ice[] = {&iceBreak1, &iceBreak2, &iceBreak3};
        PlayEffect(*ice[variant], SoundVariants::IceBreakVolume(variant));
    } else {
        const AudioClip* wood[] = {&crateBreak1, &crateBreak2, &crateBreak3};
        // Wood breaks get a random scale from 0.7 to 1.2.
        PlayEffect(*wood[variant], SoundVolume() - 0.1f);
    }
}

void LevelMusicController::PlayCoinSound() {
    if (!GameData::IsSoundsEnabled()) return;
    const int draw = Random::Range(SoundVariants::kCoinDrawMin, SoundVariants::kCoinDrawMax);
    // A draw of 50 plays coin1 and 51 plays coin2, both at the same scale, so that the ticks of a
    // count are equally loud.
    PlayEffect(SoundVariants::Coin(draw) == 0 ? coin1 : coin2, 1.0f);
}

}  // namespace hh
