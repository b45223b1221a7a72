#pragma once
#include "platform/AudioClip.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace hh {

// The engine side of the audio layer, shared by an AudioDevice and its AudioSources (internal to
// src/platform). It owns the OpenAL device, context, buffers and sources, or, on the null backend,
// keeps every voice as a clock so that playing state runs out exactly as it would on a sound card.
// When the device closes, live voices turn into clocks, so sources outliving it stay safe.
class AudioMixer {
public:
    enum class Backend { Null, Output, Loopback };
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Opens the requested backend; falls back to Null (with one log line) when it cannot.
    explicit AudioMixer(Backend requested);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    Backend Kind() const { return kind_; }
    // Releases OpenAL; every voice keeps its state and runs on as a clock.
    void Close();

    void SetListenerGain(float gain);

    // Mixes `frames` stereo frames into `out` (2 * frames floats); zeros unless on loopback.
    // Clock voices advance by the same time.
    void Render(float* out, int frames);
    // Clock voices (all of them on the null backend) advance by `seconds`.
    void Advance(double seconds);

    // Voices: one playing clip each, addressed by a small handle.
    int CreateVoice();
    void DestroyVoice(int voice);
    // Plays `clip` from its start with the given settings; an empty clip leaves the voice stopped.
    void Start(int voice, const AudioClip& clip, float gain, float pitch, bool loop);
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    void SetGain(int voice, float gain);
    void SetPitch(int voice, float pitch);
    void SetLoop(int voice, bool loop);
    bool IsPlaying(int voice);
    bool IsPaused(int voice);
    // Seconds into the clip; 0 when stopped.
    double Time(int voice);
    void Seek(int voice, double seconds);

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        bool used = false;
        unsigned source = 0;  // OpenAL source, 0 for a clock voice
        std::shared_ptr<const AudioClip::Samples> clip;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        State state = State::Stopped;
        double position = 0.0;  // clock voices: seconds into the clip
    };
    struct BufferEntry {
        std::weak_ptr<const AudioClip::Samples> clip;
        unsigned buffer = 0;
    };
    struct Al;

    Voice* Find(int voice);
    bool Bind();
    State AlState(const Voice& v);
    unsigned BufferFor(const std::shared_ptr<const AudioClip::Samples>& clip);
    void DropUnusedBuffers();
    void AdvanceClocks(double seconds);

    Backend kind_ = Backend::Null;
    std::unique_ptr<Al> al_;
    std::vector<Voice> voices_;
    std::unordered_map<const AudioClip::Samples*, BufferEntry> buffers_;
    float listenerGain_ = 1.0f;
};

}  // namespace hh
