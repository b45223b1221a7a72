/*
 * Runs a one-shot jet: the first time the geyser is seen its particles start and its hiss fades
 * up, and StopGeyserSound later fades the hiss out before putting the object away. isPlaying and
 * stopping_ are set here and not cleared, so a stopped geyser does not start again.
 */
#include "world/hazards/Geyser.h"

#include "audio/LevelMusicController.h"
#include "core/GameData.h"
#include "platform/scene/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenService.h"

namespace hh {

void Geyser::Start() {
    if (LevelMusicController* music = LevelMusicController::Instance())
        music->SoundChanged.Add([this] { OnSoundChange(); }, AliveToken());
}

void Geyser::OnBecameVisible() {
    if (isPlaying) return;
    isPlaying = true;
    StartGeyser();
}

void Geyser::StartGeyser() {
    if (particles) particles->Play();
    if (GameData::IsSoundsEnabled()) PlaySound();
}

void Geyser::PlaySound() {
    audioSource.Play();
    TweenService::Instance()
        .To([this] { return audioSource.Volume(); }, [this](float v) { audioSource.SetVolume(v); }, kJetVolume,
            kSoundFadeSeconds)
        .SetLink(AliveToken());
}

// The fade also runs when sound is off, because its completion is what stops the particles and
// deactivates the object.
void Geyser::StopGeyserSound() {
    stopping_ = true;
    TweenService::Instance()
        .To([this] { return audioSource.Volume(); }, [this](float v) { audioSource.SetVolume(v); }, 0.0f,
            kSoundFadeSeconds)
        .SetLink(AliveToken())
        .OnComplete([this] {
            if (particles) particles->Stop();
            audioSource.Stop();
            if (mainObject) mainObject->SetActive(false);
        });
}

void Geyser::OnSoundChange() {
    if (!GameData::IsSoundsEnabled()) {
        audioSource.Stop();
        return;
    }
    // Without the stopping_ test, switching sound on during the 0.3 s fade-out would start a
    // competing fade back up to 0.7.
    const bool jetOn = isPlaying && !stopping_ && (!mainObject || mainObject->ActiveInHierarchy());
    if (jetOn) PlaySound();
}

}  // namespace hh
