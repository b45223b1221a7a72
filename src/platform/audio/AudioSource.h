#pragma once
#include "platform/audio/AudioClip.h"

#include <vector>

namespace hh {

// A place sounds play from, held as a member by the behaviour that owns it. It plays one clip of its
// own (Play, Stop, Pause, looping) and any number of overlapping one-shots; the one-shots share the
// source's volume and pitch, and a change of either reaches the sounds already playing.
// Plays on AudioDevice::Instance(); on the null device it keeps time and nothing is heard.
class AudioSource {
public:
    // One-shots heard at once from one source; a further one cuts the oldest.
    static constexpr int kMaxOneShots = 8;

    AudioSource() = default;
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The source's own clip; a new clip stops the old one (as a new record would).
    void SetClip(const AudioClip& clip);
    const AudioClip& Clip() const { return clip_; }

    // 0..1; values above 1 count as full volume, below 0 as silence.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Playback speed and with it the tone: 0.5 an octave lower and twice as long. Clamped to 0..3.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

    // Plays the clip from its start (restarting it when it plays); an empty clip plays nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and every one-shot where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // True while the clip or any one-shot is sounding (paused sounds do not count).
    bool IsPlaying() const;
    bool IsPaused() const;

    // Plays `clip` once on top of whatever plays, at the source's volume times `volumeScale` (above 1 is
    // louder than the source) and at the source's pitch.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // Seconds into the source's own clip; 0 when it does not play.
    float Time() const;
    // Moves the playing or paused clip to `seconds` into it.
    void SetTime(float seconds);

private:
    struct OneShot {
        int voice = -1;
        float volumeScale = 1.0f;
    };

    int OwnVoice();
    void Release();

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    int voice_ = -1;                 // made on first play
    std::vector<OneShot> oneShots_;  // oldest first
};

}  // namespace hh
