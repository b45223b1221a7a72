#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/MixCeiling.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hh {

// The engine side of the audio layer, shared by AudioDevice and AudioSource (internal to src/platform).
// It owns the OpenAL device, context, buffers and sources. A voice (one clip playing on one OpenAL
// source) that has no OpenAL source - on the null backend, or when OpenAL ran out of sources - runs as
// a clock, so that its playing state runs out exactly as it would on a sound card. Voices survive a
// change of backend: closing the device turns them into clocks, opening one gives them sources again
// and they go on from where they were.
class AudioMixer {
public:
    enum class Backend { Null, Output, Loopback };
    static constexpr int kSampleRate = 44100;  // frames per second of the loopback mix
    static constexpr int kChannels = 2;
    static constexpr float kMaxGain = 8.0f;   // a voice's gain is clamped to [0, kMaxGain]
    static constexpr float kMaxPitch = 3.0f;  // a voice's pitch is clamped to [0, kMaxPitch]

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Switches to `requested`; falls back to Null (with one log line) when it cannot be opened.
    // Returns the backend that is now in use.
    Backend Open(Backend requested);
    // Releases OpenAL; every voice keeps its state and runs on as a clock.
    void Close();
    Backend Kind() const { return kind_; }
    // The OpenAL device's name, or "none" on the null backend.
    const std::string& DeviceName() const { return deviceName_; }

    void SetListenerGain(float gain);

    // Loopback: mixes `frames` stereo frames into `out` (2 * frames floats), limited to stay below full
    // scale (MixCeiling; a sound card's mix goes through OpenAL's limiter). Other backends write zeros.
    // Clock voices advance by the same time either way.
    void Render(float* out, int frames);
    // Clock voices advance by `seconds` of real time.
    void Advance(double seconds);

    // Voices are addressed by small handles; a handle that is not live is ignored by every call.
    int CreateVoice();
    void DestroyVoice(int voice);
    // Plays `clip` from its start; an empty clip leaves the voice stopped.
    void Start(int voice, const AudioClip& clip, float gain, float pitch, bool loop);
    void Stop(int voice);
    void Pause(int voice);
    // Continues a paused voice; a stopped one stays stopped.
    void Resume(int voice);
    void SetGain(int voice, float gain);
    void SetPitch(int voice, float pitch);
    void SetLoop(int voice, bool loop);
    bool IsPlaying(int voice);
    bool IsPaused(int voice);
    // Seconds into the clip; 0 when stopped.
    double Time(int voice);
    // Moves a playing or paused voice to `seconds` into its clip (clamped to the clip).
    void Seek(int voice, double seconds);

    // OpenAL sources held by voices (0 on the null backend).
    int SourcesInUse() const;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        bool used = false;
        unsigned source = 0;  // OpenAL source; 0 for a clock voice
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
    void Attach(Voice& v);
    void Detach(Voice& v);
    void Configure(const Voice& v);
    State Sync(Voice& v);
    unsigned BufferFor(const std::shared_ptr<const AudioClip::Samples>& clip);
    void DropUnusedBuffers();
    void AdvanceClocks(double seconds);

    Backend kind_ = Backend::Null;
    std::string deviceName_ = "none";
    std::unique_ptr<Al> al_;
    std::vector<Voice> voices_;
    std::vector<unsigned> spareSources_;
    std::unordered_map<const AudioClip::Samples*, BufferEntry> buffers_;
    float listenerGain_ = 1.0f;
    MixCeiling ceiling_{kSampleRate};  // the loopback mix's last stage
    bool warnedNoSources_ = false;
};

}  // namespace hh
