/*
 * Keeps a source's clip and settings itself and borrows voices from the shared mixer by handle.
 * One voice, made at the first Play, plays the source's own clip; one-shots get further voices,
 * which are kept and reused after they finish. Setters store the value first and then pass it to
 * the voices that exist, so settings made before Play are not lost. The handles belong to one
 * source at a time, and Release gives them back.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hh {
namespace {

AudioMixer& Mixer() { return AudioDevice::Instance().Mixer(); }

}  // namespace

AudioSource::~AudioSource() { Release(); }

// The other source is left without handles, so its destructor cannot destroy voices that now
// belong here.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : clip_(std::move(other.clip_)),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      voice_(std::exchange(other.voice_, -1)),
      oneShots_(std::move(other.oneShots_)) {
    other.oneShots_.clear();
}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The voices held so far must go back before their handles are overwritten.
        Release();
        clip_ = std::move(other.clip_);
        volume_ = other.volume_;
        pitch_ = other.pitch_;
        loop_ = other.loop_;
        voice_ = std::exchange(other.voice_, -1);
        oneShots_ = std::move(other.oneShots_);
        other.oneShots_.clear();
    }
    return *this;
}

void AudioSource::Release() {
    if (voice_ >= 0) Mixer().DestroyVoice(voice_);
    voice_ = -1;
    for (const OneShot& shot : oneShots_) Mixer().DestroyVoice(shot.voice);
    oneShots_.clear();
}

// A source that is never played takes up no voice in the mixer.
int AudioSource::OwnVoice() {
    if (voice_ < 0) voice_ = Mixer().CreateVoice();
    return voice_;
}

void AudioSource::SetClip(const AudioClip& clip) {
    // Setting the clip already held does not interrupt it. Another clip stops the voice and waits
    // for Play; one-shots carry on.
    if (clip == clip_) return;
    clip_ = clip;
    if (voice_ >= 0) Mixer().Stop(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (voice_ >= 0) Mixer().SetGain(voice_, volume_);
    // Each one-shot keeps its own scale: volume 0.5 with scale 1.5 gives a gain of 0.75.
    for (const OneShot& shot : oneShots_) Mixer().SetGain(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, AudioMixer::kMaxPitch) : 1.0f;
    if (voice_ >= 0) Mixer().SetPitch(voice_, pitch_);
    for (const OneShot& shot : oneShots_) Mixer().SetPitch(shot.voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ >= 0) Mixer().SetLoop(voice_, loop_);
}

void AudioSource::Play() { Mixer().Start(OwnVoice(), clip_, volume_, pitch_, loop_); }

void AudioSource::Stop() {
    if (voice_ >= 0) Mixer().Stop(voice_);
    // Stopped one-shots stay in the list, where PlayOneShot finds them as idle voices.
    for (const OneShot& shot : oneShots_) Mixer().Stop(shot.voice);
}

void AudioSource::Pause() {
    if (voice_ >= 0) Mixer().Pause(voice_);
    for (const OneShot& shot : oneShots_) Mixer().Pause(shot.voice);
}

void AudioSource::UnPause() {
    if (voice_ >= 0) Mixer().Resume(voice_);
    for (const OneShot& shot : oneShots_) Mixer().Resume(shot.voice);
}

bool AudioSource::IsPlaying() const {
    if (voice_ >= 0 && Mixer().IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return Mixer().IsPlaying(shot.voice); });
}

bool AudioSource::IsPaused() const {
    if (voice_ >= 0 && Mixer().IsPaused(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return Mixer().IsPaused(shot.voice); });
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip.IsEmpty()) return;
    // There is no upper limit here; the mixer clamps the product of volume and scale.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // Reuse a finished voice, else make one, else cut the oldest sound.
    auto idle = std::find_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& shot) {
        // A paused one-shot is not idle, since UnPause still has to continue it.
        return !Mixer().IsPlaying(shot.voice) && !Mixer().IsPaused(shot.voice);
    });
    OneShot shot;
    if (idle != oneShots_.end()) {
        shot = *idle;
        oneShots_.erase(idle);
    } else if (int(oneShots_.size()) < kMaxOneShots) {
        shot.voice = Mixer().CreateVoice();
    } else {
        // Used voices go to the back of the list, so the front is the sound started longest ago.
        shot = oneShots_.front();
        oneShots_.erase(oneShots_.begin());
    }
    shot.volumeScale = scale;
    oneShots_.push_back(shot);
    Mixer().Start(shot.voice, clip, volume_ * scale, pitch_, false);
}

float AudioSource::Time() const { return voice_ >= 0 ? float(Mixer().Time(voice_)) : 0.0f; }

// Before the first Play there is no voice, and the call has no effect on where that Play starts.
void AudioSource::SetTime(float seconds) {
    if (voice_ >= 0) Mixer().Seek(voice_, seconds);
}

}  // namespace hh
